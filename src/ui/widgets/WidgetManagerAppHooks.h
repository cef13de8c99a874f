// Connects the hooks through which the application's main loop and window-event dispatch
// reach the widget manager: updates, drawing, input, focus, the key table and deletion.
#pragma once

namespace Tolo {

// Idempotent; InstallWidgetTreeHooks calls it.
void InstallWidgetManagerAppHooks();

} // namespace Tolo

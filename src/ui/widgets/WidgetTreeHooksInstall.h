// Connects the application shell's widget-tree hooks to the widget layer, so the shell can
// mark the tree dirty, set the manager's focus flag and make system fonts without including
// anything from this layer.
#pragma once

namespace Tolo {

// Idempotent; every WidgetManager calls it when it is made.
void InstallWidgetTreeHooks();

} // namespace Tolo

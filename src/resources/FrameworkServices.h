// The framework's upper layers assembled for the application shell: the widget manager and
// dialogs of the widget layer, the display's 3D mode, the image library and the resource
// manager answer the shell's seam, and the application answers the widget layer's. The
// program's entry installs them before it makes the application object.
#pragma once

namespace Tolo {

// Idempotent. Installs the shell's seam, the widget layer's application services and the
// widget-tree hooks.
void InstallFrameworkServices();
// Puts the do-nothing implementations back (tests).
void UninstallFrameworkServices();

} // namespace Tolo

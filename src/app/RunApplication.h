// The program's run of an application object: the one sequence both the program's entry
// and the test of the production wiring go through.
#pragma once

namespace Tolo {

class ToloAppBase;

// Init, Start (which returns once the main loop has ended) and Shutdown, in that order.
// The caller makes the application object before and destroys it after.
void RunApplication(ToloAppBase& app);

} // namespace Tolo

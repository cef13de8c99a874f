// The program's run of an application object: the one sequence both the program's entry
// and the test of the production wiring go through.
#pragma once

namespace Tolo {

class ToloAppBase;

// Init, Start (which returns once the main loop has ended) and Shutdown, in that order.
// Running out of memory on the way, or any other exception escaping the run, on the main
// thread or the loading thread, ends the process through the fatal-error box (Popup), with
// the fatal exit status.
// The caller makes the application object before and destroys it after.
void RunApplication(ToloAppBase& app);

} // namespace Tolo

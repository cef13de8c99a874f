// The program's run of the game: the one sequence the program's entry and the test of its
// wiring share.
#pragma once

namespace Tolo {

class MyApp;

// Sets the process-wide build flags, runs the application and gives the exit status: 0
// after a quit, the fatal status when the run ended on an error.
int RunGame();
// The same with an application made by the caller (a test's subclass).
int RunGame(MyApp& app);

} // namespace Tolo

// The program's entry: the game, run the way its wiring test runs it.
#include "game/app/RunGame.h"

int main(int, char**) { return Tolo::RunGame(); }

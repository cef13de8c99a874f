// The program's entry. The game application object takes over here once it exists;
// until then the entry only proves that the framework links and starts.
#include "core/Version.h"

#include <cstdio>

int main(int, char**)
{
    std::printf("%s %s\n", Tolo::kProductName, Tolo::kVersionText);
    return 0;
}

// The core unit's process-wide objects, defined in one translation unit so that they
// are constructed in this order and destroyed in the reverse one.
#include <SDL_mutex.h>

#include "core/MTRand.h"
#include "core/RefCount.h"
#include "core/ToloCommon.h"

namespace Tolo {

namespace {

// Creates the reference-count lock at static initialisation, destroys it at exit.
struct InterlockedCritOwner {
    InterlockedCritOwner() { gInterlockedCrit = SDL_CreateMutex(); }
    ~InterlockedCritOwner() {
        SDL_mutex* crit = gInterlockedCrit;
        gInterlockedCrit = nullptr;
        SDL_DestroyMutex(crit);
    }
    InterlockedCritOwner(const InterlockedCritOwner&) = delete;
    InterlockedCritOwner& operator=(const InterlockedCritOwner&) = delete;
};

} // namespace

MTRand gMTRand;

std::string gAppDataFolder;
std::string gTempDataFolder = "temp/";
std::string gToloWorkingDir;
std::string gToloExeDir = "./";
std::string gEmptyStr;
char gToloCommaChar = ',';
bool gIsActiveX = false;
bool gDebug = false;

// Constant-initialised (null) before any dynamic initialiser runs.
SDL_mutex* gInterlockedCrit = nullptr;

namespace {
InterlockedCritOwner gInterlockedCritOwner;
}

} // namespace Tolo

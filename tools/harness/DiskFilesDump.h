// The player folder's data files as they lie on disk: what a restart would find there.
#pragma once

#include "Json.h"

namespace Tolo {
namespace Harness {

// Each "NAME.dat" of the player folder under NAME: its size and its first four bytes read
// as the files' little-endian Long (their format or version); an empty object without files.
Json DumpDiskFiles();

} // namespace Harness
} // namespace Tolo

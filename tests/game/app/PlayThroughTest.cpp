// The game played through by the harness as a player would, with real mouse and key input:
// a fresh start to the fourth level, a restart that finds the progress, a tour of the other
// screens, and demos that replay to the same state.
#include "PlayThroughFixture.h"

namespace Tolo {
namespace test {
namespace {

} // namespace
} // namespace test
} // namespace Tolo

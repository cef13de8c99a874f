/*
 * Holds the storage for the observer in force, which starts null.
 */
#include "graphics/DrawObserver.h"

namespace Tolo {

DrawObserver* DrawObserver::sCurrent = nullptr;

} // namespace Tolo

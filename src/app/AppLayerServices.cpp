/*
 * Installed services sit behind a pointer that starts at, and null resets to, a static do-nothing
 * instance.
 */
#include "app/AppLayerServices.h"

namespace Tolo {

namespace {

AppLayerServices gNoServices;
AppLayerServices* gServices = &gNoServices;

} // namespace

AppLayerServices& AppLayerServices::Get() { return *gServices; }

void AppLayerServices::Install(AppLayerServices* services) {
    gServices = services != nullptr ? services : &gNoServices;
}

} // namespace Tolo

/*
 * Holds the process-wide services pointer. It starts on a do-nothing instance, so Get never
 * returns an unset reference, and Install with null goes back to that instance.
 */
#include "ui/widgets/WidgetAppServices.h"

#include "app/ToloAppBase.h"

namespace Tolo {

namespace {
WidgetAppServices gNoAppServices;
WidgetAppServices* gAppServices = &gNoAppServices;
} // namespace

ToloAppBase* WidgetAppServices::GetApp() { return gToloAppBase; }

bool WidgetAppServices::HasFocus(ToloAppBase* app) { return app != nullptr && app->mHasFocus; }

WidgetAppServices& WidgetAppServices::Get() { return *gAppServices; }

void WidgetAppServices::Install(WidgetAppServices* services) {
    gAppServices = services ? services : &gNoAppServices;
}

} // namespace Tolo

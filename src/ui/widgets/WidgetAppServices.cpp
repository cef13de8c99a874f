#include "ui/widgets/WidgetAppServices.h"

namespace Tolo {

namespace {
WidgetAppServices gNoAppServices;
WidgetAppServices* gAppServices = &gNoAppServices;
} // namespace

WidgetAppServices& WidgetAppServices::Get() { return *gAppServices; }

void WidgetAppServices::Install(WidgetAppServices* services) {
    gAppServices = services ? services : &gNoAppServices;
}

} // namespace Tolo

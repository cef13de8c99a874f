/*
 * Keeps the installed operations behind one pointer that starts on the do-nothing instance and
 * returns to it on null.
 */
#include "ui/widgets/WidgetGraphicsOps.h"

namespace Tolo {

namespace {
WidgetGraphicsOps gNoGraphicsOps;
WidgetGraphicsOps* gGraphicsOps = &gNoGraphicsOps;
} // namespace

WidgetGraphicsOps& WidgetGraphicsOps::Get() { return *gGraphicsOps; }

void WidgetGraphicsOps::Install(WidgetGraphicsOps* ops) { gGraphicsOps = ops ? ops : &gNoGraphicsOps; }

} // namespace Tolo

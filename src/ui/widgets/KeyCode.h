// The application shell's key numbering (desktop virtual-key numbers) as the widgets see it.
#pragma once

namespace Tolo {

typedef int KeyCode;

} // namespace Tolo

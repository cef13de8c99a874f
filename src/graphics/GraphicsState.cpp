/*
 * Defines the image shared by unbound contexts and the whole-state copy.
 */
#include "graphics/GraphicsState.h"

#include "graphics/Image.h"

namespace Tolo {

Image GraphicsState::mStaticImage;

void GraphicsState::CopyStateFrom(const GraphicsState* other) { *this = *other; }

} // namespace Tolo

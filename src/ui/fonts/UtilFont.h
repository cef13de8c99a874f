// The framework's small utility font (8-point), the default of controls that were given none.
#pragma once

namespace Tolo {

class Font;

// Kept once made; null while the platform cannot render a system font to an image font.
extern Font* gZorvLibUtilFont;

// The kept font, made on first success. On a platform without image fonts every call tries
// again and answers null.
Font* ZorvLibGetUtilFont();

} // namespace Tolo

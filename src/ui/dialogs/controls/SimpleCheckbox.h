// A skinned check box: the box from one sheet (upper half checked, lower half unchecked) or a
// plain 17-pixel box, with its text to the right in the skin's control font.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "ui/controls/Checkbox.h"

namespace Tolo {

class Font;

class SimpleCheckbox : public Checkbox {
public:
    static constexpr int kPlainBoxSize = 17;

    SimpleCheckbox(const std::string& label, int id, CheckboxListener* listener, Image* image);
    ~SimpleCheckbox() override;

    void Draw(Graphics* g) override;

    Font* mFont; // not owned; the default skin's control font
    std::string mLabel;
    int mImageX = 0;
    int mImageY = 0;
    int mTextOffsetY = 0;
    int mBoxWidth = kPlainBoxSize;
    int mBoxHeight = kPlainBoxSize;
    int mTextGap = 5;
    Color mTextColor = Color(255, 255, 255, 255);
    // Used while unchecked once its alpha is above 0.
    Color mUncheckedTextColor = Color(0, 0, 0, 0);
};

} // namespace Tolo

// A check box that flips on the press: two images, two cells of one sheet, or a plain box with a cross.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class CheckboxListener;
class Image;

class Checkbox : public Widget {
public:
    Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);
    ~Checkbox() override;

    void Draw(Graphics* g) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;

    virtual void SetChecked(bool checked, bool tellListener = true);
    virtual bool IsChecked();

    CheckboxListener* mListener;
    int mId;
    int mClickSoundId = -1;
    bool mChecked = false;
    Image* mUncheckedImage;
    Image* mCheckedImage;
    TRect<int> mCheckedRect;
    TRect<int> mUncheckedRect;
    Color mOutlineColor = Color(255, 255, 255, 255);
    Color mBoxColor = Color(80, 80, 80, 255);
    Color mCheckColor = Color(255, 255, 0, 255);

protected:
    // The plain look: an outlined box of that size, crossed when checked.
    void DrawPlainBox(Graphics* g, int width, int height);
};

} // namespace Tolo

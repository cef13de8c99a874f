// The shared look of skinned dialogs and the factory of their controls: the images and fonts
// they are drawn with, the controls made already dressed in them, and a hook into every new
// simple dialog. One skin, mDefSkin, serves the whole program.
#pragma once

#include <string>

#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/dialogs/SkinHolder.h"
#include "ui/widgets/Insets.h"

namespace Tolo {

class ButtonListener;
class CheckboxListener;
class DialogButton;
class EditListener;
class EditWidget;
class Font;
class Image;
class ListListener;
class ListWidget;
class ScrollListener;
class ScrollbarWidget;
class SimpleCheckbox;
class SimpleDialog;
class SimpleLabel;
class Slider;
class SliderListener;

class DialogSkin : public RefCount {
public:
    DialogSkin();
    ~DialogSkin() override;

    // Every factory returns a new control owned by the caller; listeners are not owned.
    // A null font means the control font; a null label leaves the button's label empty.
    virtual DialogButton* CreateDialogButton(int id, ButtonListener* listener, const char* label, Font* font);
    virtual SimpleCheckbox* CreateCheckbox(const std::string& label, int id, CheckboxListener* listener);
    virtual EditWidget* CreateEdit(int id, EditListener* listener);
    virtual Slider* CreateSlider(int id, SliderListener* listener);
    virtual SimpleLabel* CreateLabel(const std::string& text, Font* font);
    virtual ListWidget* CreateListBox(int id, ListListener* listener);
    virtual ScrollbarWidget* CreateScrollbar(int id, ScrollListener* listener);
    // Called last by every simple dialog's constructor.
    virtual void DialogInit(SimpleDialog* dialog);
    virtual void DialogSetMinWidth(SimpleDialog* dialog);

    // A button from another image, through the virtual factory, so a subclass's dressing runs.
    DialogButton* CreateDialogButton(int id, ButtonListener* listener, Image* image, const char* label, Font* font);

    // The built-in look, made in code; the skin owns everything it makes here.
    void DefInit();

    static void StaticInit();
    static void StaticDestroy();
    // mDefSkin, or a fatal error naming what needed it: nothing skinned can be built without one.
    static DialogSkin* RequireDefSkin(const char* user);

    // Assigned once on the loading thread, read on the main thread only after loading ends.
    static SmartPtr<DialogSkin> mDefSkin;

    SkinHolder<Image> mDialogImage;
    // Three cells of equal height, top to bottom: normal, hovered, pressed.
    SkinHolder<Image> mButtonImage;
    SkinHolder<Image> mSliderTrackImage;
    SkinHolder<Image> mSliderThumbImage;
    SkinHolder<Image> mCheckboxImage;
    SkinHolder<Image> mInnerWindowImage;
    Insets mInnerWindowInsets;
    SkinHolder<Font> mLinesFont;
    SkinHolder<Font> mControlFont;
    SkinHolder<Font> mHeaderFont;
    int mClickSoundId = -1;
};

} // namespace Tolo

#include "DialogDump.h"

#include "game/app/MyApp.h"
#include "game/screens/HelpDialog.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {
namespace Harness {

namespace {

// The id a control reports to its listener; false for widgets that are not controls.
bool ControlId(Widget* widget, int* id) {
    if (auto* button = dynamic_cast<ButtonWidget*>(widget))
        *id = button->mId;
    else if (auto* checkbox = dynamic_cast<Checkbox*>(widget))
        *id = checkbox->mId;
    else if (auto* edit = dynamic_cast<EditWidget*>(widget))
        *id = edit->mId;
    else if (auto* list = dynamic_cast<ListWidget*>(widget))
        *id = list->mId;
    else if (auto* slider = dynamic_cast<Slider*>(widget))
        *id = slider->mId;
    else
        return false;
    return true;
}

// originX, originY: where the widget's parent stands in the window.
void AddControl(Json& controls, Widget* widget, int originX, int originY) {
    int id = 0;
    if (widget == nullptr || !ControlId(widget, &id))
        return;
    Json control = Json::MakeObject();
    control.Set("id", id);
    control.Set("visible", widget->mVisible);
    const auto* checkbox = dynamic_cast<Checkbox*>(widget);
    control.Set("checked", checkbox != nullptr ? Json(checkbox->mChecked) : Json());
    control.Set("x", originX + widget->mX);
    control.Set("y", originY + widget->mY);
    control.Set("w", widget->mWidth);
    control.Set("h", widget->mHeight);
    // What was typed into a text field.
    if (const auto* edit = dynamic_cast<EditWidget*>(widget))
        control.Set("text", edit->mText);
    controls.Push(std::move(control));
}

} // namespace

Json DumpTopDialog(MyApp& app) {
    if (app.mDialogList.empty())
        return Json();
    Dialog* dialog = app.mDialogList.back();
    Json json = Json::MakeObject();
    json.Set("id", dialog->mId);
    // The words it shows, colour codes and all.
    json.Set("header", dialog->mHeader);
    json.Set("lines", dialog->mLines);
    Json controls = Json::MakeArray();
    for (Widget* child : dialog->mChildren)
        AddControl(controls, child, dialog->mX, dialog->mY);
    // The dialog's own buttons are widgets of the manager, placed in window coordinates.
    AddControl(controls, dialog->mYesButton, 0, 0);
    AddControl(controls, dialog->mNoButton, 0, 0);
    json.Set("controls", std::move(controls));
    const auto* help = dynamic_cast<HelpDialog*>(dialog);
    json.Set("page", help != nullptr ? Json(help->mPage) : Json());
    // Where it stands, and whether it still slides to its place.
    json.Set("x", dialog->mX);
    json.Set("y", dialog->mY);
    json.Set("w", dialog->mWidth);
    json.Set("h", dialog->mHeight);
    auto* simple = dynamic_cast<SimpleDialog*>(dialog);
    json.Set("scrolling", simple != nullptr && simple->IsScrolling());
    return json;
}

Json DumpMusic(MyApp& app) {
    Json json = Json::MakeObject();
    json.Set("curSong", app.mCurSong);
    Json songs = Json::MakeArray();
    for (int song : app.mSongs)
        songs.Push(song);
    json.Set("songs", std::move(songs));
    Json playlist = Json::MakeArray();
    for (int song : app.mPlaylist)
        playlist.Push(song);
    json.Set("playlist", std::move(playlist));
    json.Set("shuffle", app.mShuffleSongs);
    return json;
}

} // namespace Harness
} // namespace Tolo

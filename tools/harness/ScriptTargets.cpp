// Points on the window: plain coordinates, or targets found in the live state as the line
// runs ("@dialog:D:ID"), so a script names what it clicks rather than where it was.
#include "Script.h"

#include "HarnessApp.h"
#include "StationDump.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"

#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

#include <climits>

namespace Tolo {
namespace Harness {

namespace {

// Each plain coordinate must lie within -100000 to 100000 to be read at all; whether the point
// falls inside the window is checked only when the line runs, by CheckInWindow.
constexpr long kMaxCoordinate = 100000;

// One row of kTargets for each kind and field count. mCheck validates the fields when the script
// loads, without any live state. mFind looks up the rectangle when the line runs. One kind may
// have several rows that differ in field count, as "station" does.
struct TargetSpec {
    // The word between '@' and the first ':'.
    const char* mKind;
    // The fields after the kind, split at ':'.
    size_t mFieldCount;
    // The form quoted in the error when a target's fields do not fit its row.
    const char* mUsage;
    bool (*mCheck)(const std::vector<std::string>& fields);
    // The target's rectangle in the widget manager's coordinates.
    bool (*mFind)(HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error);
};

// True when every field reads as an int anywhere in the int range; an empty list gives true. Where
// this is a row's check, mFind parses the fields again without testing the result, relying on this
// check having passed at load.
bool AllInts(const std::vector<std::string>& fields) {
    int ignored = 0;
    for (const std::string& field : fields) {
        if (!ParseScriptInt(field, INT_MIN, INT_MAX, &ignored))
            return false;
    }
    return true;
}

// The id a control reports to its listener; false for widgets that are not controls.
bool ControlId(Widget* widget, int* id) {
    // Widgets that are none of these six control classes, such as plain containers, give false, so
    // they are never matched by id.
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
    else if (auto* scrollbar = dynamic_cast<ScrollbarWidget*>(widget))
        *id = scrollbar->mId;
    else
        return false;
    return true;
}

// The first visible control with the id below container, depth first in child order.
Widget* FindControl(WidgetContainer* container, int id) {
    // A child is tested before its own children, so a matching parent wins over a matching
    // descendant. The recursion also descends into children that are not visible.
    for (Widget* child : container->mChildren) {
        int childId = 0;
        if (child->mVisible && ControlId(child, &childId) && childId == id)
            return child;
        if (Widget* found = FindControl(child, id))
            return found;
    }
    // Null when nothing in the whole subtree matches.
    return nullptr;
}

// ParseTarget scans these rows in order, so the first row whose kind and field count both match is
// the one used.
const TargetSpec kTargets[] = {
    {"dialog", 2, "@dialog:DIALOG:CONTROL", &AllInts,
     [](HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error) {
         int dialogId = 0;
         int controlId = 0;
         // The results are not tested: AllInts accepted both fields at load.
         ParseScriptInt(fields[0], INT_MIN, INT_MAX, &dialogId);
         ParseScriptInt(fields[1], INT_MIN, INT_MAX, &controlId);
         Dialog* dialog = app.GetDialog(dialogId);
         if (dialog == nullptr) {
             *error = "dialog " + fields[0] + " is not open";
             return false;
         }
         // The dialog's own children come first; the yes and no buttons below are tried only when
         // none of them matched.
         Widget* control = FindControl(dialog, controlId);
         // A skinned dialog's own buttons are widgets of the manager, not the dialog's children.
         for (Widget* button : {static_cast<Widget*>(dialog->mYesButton), static_cast<Widget*>(dialog->mNoButton)}) {
             int buttonId = 0;
             if (control == nullptr && button != nullptr && button->mVisible && ControlId(button, &buttonId) &&
                 buttonId == controlId)
                 control = button;
         }
         if (control == nullptr) {
             *error = "dialog " + fields[0] + " has no visible control " + fields[1];
             return false;
         }
         // The full size is kept so that ResolvePoint aims at the centre: a control at (100, 40)
         // of 80 by 20 resolves to (140, 50).
         const TPoint<int> at = control->GetAbsPos();
         *rect = TRect<int>(at.mX, at.mY, control->mWidth, control->mHeight);
         return true;
     }},
    // A station's reference point on the board being played.
    {"station", 1, "@station:ID", [](const std::vector<std::string>& fields) { return !fields[0].empty(); },
     [](HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error) {
         Board* board = app.mBoard.get();
         Station* station = board != nullptr ? board->GetStationById(fields[0]) : nullptr;
         if (station == nullptr) {
             *error = board == nullptr ? "no board is shown" : "the board has no station " + fields[0];
             return false;
         }
         const TPoint<int> at = board->GetAbsPos();
         *rect = TRect<int>(at.mX + station->mX, at.mY + station->mY, 1, 1);
         return true;
     }},
    // The n-th item a station holds (a dispenser's place, a toaster's slot), at its position.
    {"station", 2, "@station:ID:N",
     [](const std::vector<std::string>& fields) {
         int n = 0;
         // N must be 0 or more and the ID must not be empty; whether such a station exists is
         // known only when the line runs.
         return !fields[0].empty() && ParseScriptInt(fields[1], 0, INT_MAX, &n);
     },
     [](HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error) {
         Board* board = app.mBoard.get();
         Station* station = board != nullptr ? board->GetStationById(fields[0]) : nullptr;
         int n = 0;
         ParseScriptInt(fields[1], 0, INT_MAX, &n);
         // StationHeldItem gives null for a null station, so this one test covers a missing board,
         // a missing station and a missing item; the message then tells which of the three it was.
         const Item* item = StationHeldItem(station, n);
         if (item == nullptr) {
             *error = board == nullptr     ? "no board is shown"
                      : station == nullptr ? "the board has no station " + fields[0]
                                           : "station " + fields[0] + " holds no item " + fields[1];
             return false;
         }
         const TPoint<int> at = board->GetAbsPos();
         *rect = TRect<int>(at.mX + static_cast<int>(item->mX), at.mY + static_cast<int>(item->mY), 1, 1);
         return true;
     }},
    // The customer seated in a slot of the board being played, at its reference point.
    {"customer", 1, "@customer:SLOT", &AllInts,
     [](HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error) {
         Board* board = app.mBoard.get();
         // Starts at -1 and is parsed over the whole int range, so a negative slot or one past the
         // last slot fails the bounds test and reports that no customer sits there.
         int slot = -1;
         ParseScriptInt(fields[0], INT_MIN, INT_MAX, &slot);
         if (board == nullptr || slot < 0 || slot >= static_cast<int>(board->mCustomerSlots.size()) ||
             !board->mCustomerSlots[static_cast<size_t>(slot)].mCustomer) {
             *error = "no customer sits in slot " + fields[0];
             return false;
         }
         const Customer* customer = board->mCustomerSlots[static_cast<size_t>(slot)].mCustomer.get();
         const TPoint<int> at = board->GetAbsPos();
         *rect = TRect<int>(at.mX + customer->mX, at.mY + customer->mY, 1, 1);
         return true;
     }},
    // A control of the screen shown: one of its children, or a button it added to the widget
    // manager itself (as the hall of fame's tabs).
    {"screen", 1, "@screen:CONTROL", &AllInts,
     [](HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error) {
         int controlId = 0;
         ParseScriptInt(fields[0], INT_MIN, INT_MAX, &controlId);
         Widget* screen = nullptr;
         // The first slot that is not null is taken as the screen shown, so the order of
         // mScreenSlots decides between them.
         for (Widget** slot : app.mScreenSlots) {
             if (*slot != nullptr) {
                 screen = *slot;
                 break;
             }
         }
         if (screen == nullptr) {
             *error = "no screen is shown";
             return false;
         }
         Widget* control = FindControl(screen, controlId);
         // The manager's top-level widgets are searched only when the screen's own tree had no
         // match. The screen itself is skipped, and the first visible match in child order is
         // used.
         for (Widget* widget : app.mWidgetManager->mChildren) {
             int id = 0;
             if (control == nullptr && widget != screen && widget->mVisible && ControlId(widget, &id) &&
                 id == controlId)
                 control = widget;
         }
         if (control == nullptr) {
             *error = "the screen has no visible control " + fields[0];
             return false;
         }
         const TPoint<int> at = control->GetAbsPos();
         *rect = TRect<int>(at.mX, at.mY, control->mWidth, control->mHeight);
         return true;
     }},
    // The belt item of the type (a name or a number) nearest the belt's end, at its position.
    {"belt", 1, "@belt:TYPE", [](const std::vector<std::string>& fields) { return !fields[0].empty(); },
     [](HarnessApp& app, const std::vector<std::string>& fields, TRect<int>* rect, std::string* error) {
         Board* board = app.mBoard.get();
         if (board == nullptr || !board->mBelt) {
             *error = board == nullptr ? "no board is shown" : "the board has no belt";
             return false;
         }
         int number = -1;
         // A number from 0 to ItemType_Count - 1 is taken as the type's index; anything else,
         // including a number out of that range, is looked up as a name.
         const ItemType type = ParseScriptInt(fields[0], 0, ItemType_Count - 1, &number)
                                   ? static_cast<ItemType>(number)
                                   : GetItemTypeByName(fields[0]);
         const auto& items = board->mBelt->mBeltItems;
         // The container is walked from its end, so the last matching item in mBeltItems is the
         // one chosen.
         for (auto it = items.rbegin(); it != items.rend(); ++it) {
             if ((*it)->mType != type)
                 continue;
             const TPoint<int> at = board->GetAbsPos();
             *rect = TRect<int>(at.mX + static_cast<int>((*it)->mX), at.mY + static_cast<int>((*it)->mY), 1, 1);
             return true;
         }
         *error = "no " + fields[0] + " is on the belt";
         return false;
     }},
};

// Always gives at least one field. Empty text gives one empty field, and "dialog:3:7" gives
// "dialog", "3" and "7". A doubled or trailing ':' yields empty fields, which the rows' checks
// then judge.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            return fields;
        start = colon + 1;
    }
}

// True when any row has this kind with exactly this many fields.
bool HasKindOfLength(const std::string& kind, size_t count) {
    for (const TargetSpec& target : kTargets)
        if (kind == target.mKind && count == target.mFieldCount)
            return true;
    return false;
}

// Null with an error when the word is not a known target with the right fields.
const TargetSpec* ParseTarget(const std::string& word, std::vector<std::string>* fields, std::string* error) {
    // Drops the leading '@'; callers pass only words that begin with it.
    std::vector<std::string> parts = SplitFields(word.substr(1));
    for (const TargetSpec& target : kTargets) {
        if (parts[0] != target.mKind)
            continue;
        fields->assign(parts.begin() + 1, parts.end());
        // A kind may come in several lengths, each its own row.
        if (fields->size() != target.mFieldCount && HasKindOfLength(parts[0], fields->size()))
            continue;
        if (fields->size() != target.mFieldCount || !target.mCheck(*fields)) {
            *error = "target " + word + " does not read " + target.mUsage;
            return nullptr;
        }
        return &target;
    }
    *error = "unknown target kind '" + parts[0] + "'";
    return nullptr;
}

} // namespace

// Gives the number of tokens the point takes, 1 for a target and 2 for X Y, or 0 with an error. It
// checks only the target's form at load; the live lookup waits for ResolvePoint. A word starting
// with '@' that fails is never retried as coordinates.
size_t CheckPoint(const ScriptArgs& args, size_t index, std::string* error) {
    if (index < args.Count() && !args.mTokens[index].empty() && args.mTokens[index][0] == '@') {
        std::vector<std::string> fields;
        return ParseTarget(args.mTokens[index], &fields, error) != nullptr ? 1 : 0;
    }
    int ignored = 0;
    // Both numbers are needed, so a lone number as the last token fails.
    if (index + 1 < args.Count() && ParseScriptInt(args.mTokens[index], -kMaxCoordinate, kMaxCoordinate, &ignored) &&
        ParseScriptInt(args.mTokens[index + 1], -kMaxCoordinate, kMaxCoordinate, &ignored))
        return 2;
    *error = "wants X Y or a target @KIND:ARGS";
    return 0;
}

// Relies on CheckPoint having accepted the same args and index, so the word is not empty, a second
// token follows plain coordinates, and both parse.
bool ResolvePoint(HarnessApp& app, const ScriptArgs& args, size_t index, int* x, int* y, std::string* error) {
    const std::string& word = args.mTokens[index];
    if (word[0] != '@') {
        ParseScriptInt(word, -kMaxCoordinate, kMaxCoordinate, x);
        ParseScriptInt(args.mTokens[index + 1], -kMaxCoordinate, kMaxCoordinate, y);
        // Plain coordinates are taken as window coordinates and are not remapped.
        return CheckInWindow(app, *x, *y, error);
    }
    std::vector<std::string> fields;
    // The target is parsed again here, since only the token count was kept from load.
    const TargetSpec* target = ParseTarget(word, &fields, error);
    TRect<int> rect;
    if (target == nullptr || !target->mFind(app, fields, &rect, error))
        return false;
    // The centre, turned from the widgets' coordinates into the window's.
    *x = rect.mX + rect.mWidth / 2;
    *y = rect.mY + rect.mHeight / 2;
    app.mWidgetManager->UnRemapMouse(*x, *y);
    if (CheckInWindow(app, *x, *y, error))
        return true;
    *error = word + ": " + *error + " (is it still moving into place?)";
    return false;
}

bool CheckInWindow(HarnessApp& app, int x, int y, std::string* error) {
    // Both ranges are half open: in an 800x600 window, (799, 599) passes and (800, 10) fails.
    if (x >= 0 && y >= 0 && x < app.mWidth && y < app.mHeight)
        return true;
    *error = "the point (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
             std::to_string(app.mWidth) + "x" + std::to_string(app.mHeight) + " window, where no pointer goes";
    return false;
}

} // namespace Harness
} // namespace Tolo

#include "ui/profiles/ProfileNameDialog.h"

#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
constexpr int kDefaultWidth = 350;
constexpr int kDefaultHeight = 170;
// Room the field adds to the preferred height.
constexpr int kEditRoom = 40;
constexpr const char* kTrailingBlanks = " \t\r\n";
} // namespace

ProfileNameDialog::ProfileNameDialog(bool rename)
    : SimpleDialog(0, true, "", "", "", BUTTONS_OK_CANCEL), mEditWidget(mSkin->CreateEdit(0, this)) {
    mLines = ProfileMgr::mStrings[ProfileMgr::kStrNameLines];
    mHeader = ProfileMgr::mStrings[rename ? ProfileMgr::kStrRenameHeader : ProfileMgr::kStrNewHeader];
    mEditWidget->mMaxChars = Profile::mMaxChars;
    mWidth = kDefaultWidth;
    mHeight = kDefaultHeight;
    AddWidget(mEditWidget);
}

ProfileNameDialog::~ProfileNameDialog() {
    RemoveWidget(mEditWidget);
    delete mEditWidget;
}

void ProfileNameDialog::AddedToManager(WidgetManager* manager) {
    SimpleDialog::AddedToManager(manager);
    manager->SetFocus(mEditWidget);
}

void ProfileNameDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    if (mYesButton == nullptr || mNoButton == nullptr)
        return;
    // The buttons stand in window coordinates; the field is placed against them, then
    // brought into the dialog's own.
    const int left = mYesButton->mX;
    const int right = mNoButton->mX + mNoButton->mWidth;
    const int editHeight = mEditWidget->mHeight;
    const int top = mYesButton->mY - kEditGap - editHeight;
    mEditWidget->Resize(left - x, top - y, right - left, editHeight);
}

int ProfileNameDialog::GetPreferredHeight(int width) { return SimpleDialog::GetPreferredHeight(width) + kEditRoom; }

void ProfileNameDialog::EditWidgetText(int, const std::string&) { ButtonDepress(ID_OK); }

std::string ProfileNameDialog::GetName() {
    std::string name;
    // The character before the first one counts as a space, so leading spaces go.
    char previous = ' ';
    for (char c : mEditWidget->mText) {
        if (!(c == ' ' && previous == ' '))
            name += c;
        previous = c;
    }
    const size_t kept = name.find_last_not_of(kTrailingBlanks);
    name.erase(kept == std::string::npos ? 0 : kept + 1);
    return name;
}

} // namespace Tolo

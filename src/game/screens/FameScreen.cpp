/*
 * Runs the fame screen: a menu button and four tab buttons that choose between trophy, story,
 * challenge and stats pages. The selected tab, trophy page, challenge page and stats scroll
 * position are static, so they survive from one visit to the next. The constructor syncs scores,
 * loads the "Fame" resources and creates the buttons. Adding the screen to a manager adds the
 * buttons and forces SetPage, which clears the page's widgets and columns through InitColumns and
 * runs that page's Init. Hovering a trophy slot puts its text in mInfoText, and Update rebuilds
 * the buttons and columns whenever the strings are reloaded.
 */
#include "game/screens/FameScreen.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyApp.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

int FameScreen::mPage = FameScreen::kTrophyPage;
int FameScreen::mTrophyPage = 0;
int FameScreen::mChallengePage = 0;
double FameScreen::mStatsScrollPos = 0.0;
// A bitmask with one bit per trophy slot that makes the hover text treat that trophy as completed.
// The constructor clears it.
int gDebugTrophies = 0;

namespace {

// The tab ids skip 3. Each id is also the button id and the page number that ButtonPress passes to
// SetPage.
constexpr int kTabIds[FameScreen::kNumTabs] = {0, 1, 2, 4};
// The label stands below the coloured strip along the tab's top.
constexpr int kTabDrop = 12;
constexpr int kTabAlpha = 128;
constexpr int kAllDebugTrophies = (1 << 24) - 1;

// String ids.
constexpr int kStrFirstTab = 124;
constexpr int kStrTrophySummary = 121;

} // namespace

FameScreen::FameScreen(MyApp* app)
    : mApp(app), mHighScoreMgr(app->mHighScoreMgr), mTrophyMgr(app->mTrophyMgr), mProfile(app->GetCurProfile()) {
    if (mHighScoreMgr != nullptr)
        mHighScoreMgr->SyncScoresWithProfileMgr(mApp->mProfileMgr);
    mSoundMgr = new SoundMgr();
    gDebugTrophies = 0;
    ResourceManager* resources = mApp->mResourceManager;
    // A resource failure shows the error but the constructor carries on.
    if (!resources->LoadResources("Fame") || !ExtractFameResources(resources))
        mApp->ShowResourceError(true);
    // The three signs' flicker sounds are panned left, centre and right.
    const float pans[kNumSigns] = {-0.85f, 0.0f, 0.85f};
    for (int i = 0; i < kNumSigns; ++i) {
        mSignFlickers[i].SetSoundMgr(mSoundMgr, pans[i]);
        mSignFlickers[i].SetParams(50, 1600, 1600);
    }
    mAnimCounter = 0;
    InitMenuAndTabButtons();
    if (mTrophyMgr != nullptr && mProfile != nullptr)
        mTrophyMgr->CheckTrophies(mProfile, -1, false);
}

FameScreen::~FameScreen() {
    RemoveAllWidgets(true);
    DeleteMenuAndTabButtons();
    delete mSoundMgr;
}

TPoint<int> FameScreen::GetTabPos(int id) {
    switch (id) {
    case 0: return TPoint<int>(25, 133);
    case 1: return TPoint<int>(216, 133);
    case 2: return TPoint<int>(408, 133);
    default: return TPoint<int>(599, 133);
    }
}

ButtonWidget* FameScreen::CreateTabButton(int id) {
    SimpleLabelButton* button = CreateSmallLabelButton(FONT_MAINMENU_BUTTON_SMALL, id, this,
                                                       StrLookup(kStrFirstTab + id), 0, kTabAlpha);
    const TPoint<int> pos = GetTabPos(id);
    // The tab's width comes from the tab front image, or the button's own width if that image is
    // missing.
    const int width = IMAGE_FAME_TAB_FRONT1 != nullptr ? IMAGE_FAME_TAB_FRONT1->mWidth : button->mWidth;
    button->Resize(pos.mX, pos.mY + kTabDrop, width, button->mHeight);
    return button;
}

void FameScreen::InitMenuAndTabButtons() {
    mMenuButton = CreateSmallMenuButton(kMenuButtonId, this);
    for (int t = 0; t < kNumTabs; ++t)
        mTabButtons[t] = CreateTabButton(kTabIds[t]);
}

void FameScreen::DeleteMenuAndTabButtons() {
    // The buttons are taken out of the manager before they are deleted, so it holds no pointer to
    // freed buttons.
    if (mManager != nullptr) {
        for (ButtonWidget* button : mTabButtons)
            mManager->RemoveWidget(button);
        mManager->RemoveWidget(mMenuButton);
    }
    for (ButtonWidget*& button : mTabButtons) {
        delete button;
        button = nullptr;
    }
    delete mMenuButton;
    mMenuButton = nullptr;
}

void FameScreen::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->AddWidget(mMenuButton);
    for (ButtonWidget* button : mTabButtons)
        manager->AddWidget(button);
    // The page is forced, because mPage usually already equals the stored page and an unforced
    // call would then build nothing.
    SetPage(mPage, true);
}

void FameScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    manager->RemoveWidget(mMenuButton);
    for (ButtonWidget* button : mTabButtons)
        manager->RemoveWidget(button);
    DeletePageWidgets();
}

void FameScreen::DeletePageWidgets() {
    RemoveAllWidgets(true);
    // The cached pointers are cleared along with the child widgets, so nothing later refers to
    // removed widgets.
    mLeftArrow = nullptr;
    mRightArrow = nullptr;
    std::fill(std::begin(mTrophyButtons), std::end(mTrophyButtons), nullptr);
    std::fill(std::begin(mChallengeButtons), std::end(mChallengeButtons), nullptr);
    mStatsLists[0] = nullptr;
    mStatsLists[1] = nullptr;
    mStatsScrollbar = nullptr;
}

void FameScreen::ButtonPress(int id) {
    // Only tab ids up to kStatsPage switch the page on press. The remaining ids act on release.
    if (id >= 0 && id <= kStatsPage)
        SetPage(id, false);
}

void FameScreen::ButtonDepress(int id) {
    if (id == kMenuButtonId) {
        mApp->ShowMainMenu();
    } else if (id >= kFirstChallengeButtonId && id < kFirstChallengeButtonId + kNumChallenges) {
        // A challenge button rebuilds the columns without recreating the page's buttons.
        mChallengePage = id - kFirstChallengeButtonId;
        ClearColumns();
        InitChallenge(false);
        MarkDirty();
    } else if (id == kNextPageId || id == kPrevPageId) {
        const int pages = mTrophyMgr != nullptr ? mTrophyMgr->GetNumPages() : 1;
        const int page = mTrophyPage + (id == kNextPageId ? 1 : -1);
        // The page wraps at both ends: with 5 pages, page -1 becomes ((-1 % 5) + 5) % 5 = 4 and
        // page 5 becomes 0.
        SetTrophyPage((page % pages + pages) % pages);
    }
}

void FameScreen::ButtonMouseEnter(int id) {
    const int slot = id - kFirstTrophyButtonId;
    if (slot < 0 || slot >= kTrophiesPerPage || mPageTrophies[slot] == nullptr)
        return;
    TrophyInfo* trophy = mPageTrophies[slot].get();
    const bool completed = trophy->mCompleted || (gDebugTrophies & (1 << slot)) != 0;
    std::string text;
    if (!completed) {
        text = trophy->mProgress;
    } else {
        text = trophy->mDesc;
        if (!trophy->mProgressShort.empty()) {
            // The short progress is placed before any trailing full stop, so the text keeps a
            // single stop at its very end.
            const bool stop = !text.empty() && text.back() == '.';
            if (stop)
                text.pop_back();
            text += trophy->mProgressShort;
            if (stop)
                text += '.';
        }
    }
    // Empty text leaves the current info line as it is.
    if (text.empty())
        return;
    mInfoText = text;
    MarkDirty();
}

void FameScreen::ButtonMouseLeave(int id) {
    if (id < kFirstTrophyButtonId || id >= kFirstTrophyButtonId + kTrophiesPerPage)
        return;
    mInfoText = mSummaryText;
    MarkDirty();
}

void FameScreen::SetPage(int page, bool force) {
    // The same page is ignored unless forced.
    if (page == mPage && !force)
        return;
    mInfoText.clear();
    mSummaryText.clear();
    mPage = page;
    InitColumns();
}

void FameScreen::ClearColumns() {
    for (auto& row : mRows) {
        for (std::string& cell : row)
            cell.clear();
    }
    std::fill(std::begin(mRowExpert), std::end(mRowExpert), false);
    std::fill(std::begin(mRowMedal), std::end(mRowMedal), -1);
}

void FameScreen::InitColumns() {
    DeletePageWidgets();
    // Column 0 gets default placement and a header, and the other columns are reset. The page's
    // Init then overrides these.
    mColumnAlign[0] = -1;
    mColumnLeft[0] = 80;
    mColumnCenter[0] = 163;
    mColumnRight[0] = 80;
    mColumnHeaders[0] = StrLookup(112);
    for (int c = 1; c < kNumColumns; ++c) {
        mColumnAlign[c] = 0;
        mColumnHeaders[c].clear();
    }
    mRowHeight = 26;
    mSubTitle.clear();
    mMedalColumn = -1;
    if (mManager != nullptr)
        mManager->SetFocus(this);
    ClearColumns();
    switch (mPage) {
    case kTrophyPage: InitTrophy(true); break;
    case kStoryPage: InitStory(); break;
    case kChallengePage: InitChallenge(true); break;
    case kStatsPage: InitStats(); break;
    default: break;
    }
    MarkDirty();
}

void FameScreen::InitTrophy(bool createButtons) {
    for (int i = 0; i < kTrophiesPerPage; ++i) {
        // Slot i shows trophy mTrophyPage * kTrophiesPerPage + i. Its image is made only when the
        // profile owns that trophy.
        const int index = mTrophyPage * kTrophiesPerPage + i;
        const bool makeImage = mProfile != nullptr && mProfile->HasTrophy(index);
        mPageTrophies[i] = mTrophyMgr != nullptr ? mTrophyMgr->GetTrophyByIndex(index, makeImage) : nullptr;
    }
    const int completed = mTrophyMgr != nullptr ? mTrophyMgr->GetNumTrophiesCompleted() : 0;
    const int total = mTrophyMgr != nullptr ? static_cast<int>(mTrophyMgr->mTrophies.size()) : 0;
    mSummaryText = StrSub(kStrTrophySummary, StrFormat("%d", completed), StrFormat("%d", total));
    mInfoText = mSummaryText;
    // Page flips pass false, so they reuse the buttons already created.
    if (!createButtons)
        return;

    Image* border = IMAGE_FAME_TROPHY_BORDER_COMPLETE;
    const int w = border != nullptr ? border->mWidth : 0;
    const int h = border != nullptr ? border->mHeight : 0;
    // Four borders are spread across 732 px: borders 150 px wide give a step of 150 + (732 - 600)
    // / 3 = 194. Slots from 4 on go on a second row that sits 4 px less than a border's height
    // lower.
    const int step = w + (732 - 4 * w) / 3;
    for (int i = 0; i < kTrophiesPerPage; ++i) {
        auto* button = new ButtonWidget(kFirstTrophyButtonId + i, this);
        button->mNoDraw = true;
        button->Resize(34 + step * (i % 4), i < 4 ? 208 : 208 + h - 4, w, h);
        mTrophyButtons[i] = button;
        AddWidget(button);
    }
    mLeftArrow = CreateArrowButton(kPrevPageId, this, true);
    mRightArrow = CreateArrowButton(kNextPageId, this, false);
    const int width = std::max(mLeftArrow->mWidth, mRightArrow->mWidth);
    // The page line stands between the arrows; where its widest ("Page 10/15") and its margins
    // need more than the 90 pixels between them, they move apart alike.
    const int pages = mTrophyMgr != nullptr ? mTrophyMgr->GetNumPages() : 1;
    const int wanted = GetWidestPageLabel(pages) + 2 * kPageLabelMargin;
    // The extra width is split between the arrows, and the right arrow takes the odd pixel.
    // Example: wanted 110 against a gap of 90 gives widen 20, so each arrow moves 10 px outward.
    const int widen = std::max(0, wanted - (kRightArrowX - kLeftArrowRight));
    mLeftArrow->Resize(kLeftArrowRight - widen / 2 - width, 175, width, mLeftArrow->mHeight);
    mRightArrow->Resize(kRightArrowX + widen - widen / 2, 175, width, mRightArrow->mHeight);
    AddWidget(mLeftArrow);
    AddWidget(mRightArrow);
}

void FameScreen::SetTrophyPage(int page) {
    mTrophyPage = page;
    InitTrophy(false);
    MarkDirty();
}

void FameScreen::Update() {
    Widget::Update();
    // The tab labels come from the strings, so the buttons are rebuilt and added to the manager
    // again.
    if (gStringsReloaded) {
        if (mTrophyMgr != nullptr && mProfile != nullptr)
            mTrophyMgr->CheckTrophies(mProfile, -1, false);
        DeleteMenuAndTabButtons();
        InitMenuAndTabButtons();
        if (mManager != nullptr) {
            mManager->AddWidget(mMenuButton);
            for (ButtonWidget* button : mTabButtons)
                mManager->AddWidget(button);
        }
        InitColumns();
    }
    // The stats list's scroll position is saved every frame so the next visit can restore it.
    if (mStatsLists[0] != nullptr && mStatsLists[0]->mScrollbar != nullptr)
        mStatsScrollPos = mStatsLists[0]->mScrollbar->mValue;
    mSoundMgr->Update();
    if (!gLocalize) {
        bool changed = false;
        // The sign flickers stop updating while any dialog is open.
        for (Flicker& sign : mSignFlickers) {
            if (mApp->GetDialogCount() != 0)
                break;
            changed |= sign.Update();
        }
        if (changed)
            MarkDirty();
    }
    // With 3D acceleration and focus, the trophy page redraws every frame and mAnimCounter
    // advances.
    if (mApp->Is3DAccelerated() && mPage == kTrophyPage && mApp->mHasFocus) {
        ++mAnimCounter;
        MarkDirty();
    }
}

void FameScreen::KeyChar(char c) {
    if (!CheatEnabled())
        return;
    if (c == 'r') {
        InitColumns();
    } else if (c == 't') {
        if (mTrophyMgr != nullptr) {
            mTrophyMgr->InitTrophies();
            if (mProfile != nullptr)
                mTrophyMgr->CheckTrophies(mProfile, -1, false);
        }
        SetPage(mPage, true);
    } else if (mPage == kTrophyPage && c == '0') {
        // '0' switches between no forced trophies and all 24 bits set. '1' to '9' toggle the bits
        // for slots 0 to 8.
        gDebugTrophies = gDebugTrophies != 0 ? 0 : kAllDebugTrophies;
        MarkDirty();
    } else if (mPage == kTrophyPage && c >= '1' && c <= '9') {
        gDebugTrophies ^= 1 << (c - '1');
        MarkDirty();
    }
}

} // namespace Tolo

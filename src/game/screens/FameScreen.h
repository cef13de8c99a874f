// The hall of fame: the player's trophies page by page, the story and Challenge high-score
// tables and the player's lifetime statistics, under a flickering sign.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/app/Flicker.h"
#include "game/levels/TrophyInfo.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace Tolo {

class ButtonWidget;
class FrittoProfile;
class Graphics;
class HighScoreMgr;
class ListWidget;
class MyApp;
class ScrollbarWidget;
class SoundMgr;
class TrophyMgr;

class FameScreen : public Widget, public ButtonListener, public ListListener {
public:
    enum Page { kTrophyPage = 0, kStoryPage = 1, kChallengePage = 2, kStatsPage = 4 };
    enum {
        kMenuButtonId = 5,
        kFirstChallengeButtonId = 100,
        kNextPageId = 200,
        kPrevPageId = 201,
        kFirstTrophyButtonId = 1000,
    };
    static constexpr int kNumTabs = 4;
    static constexpr int kNumSigns = 3;
    static constexpr int kNumColumns = 4;
    static constexpr int kNumRows = 10;
    static constexpr int kTrophiesPerPage = 8;
    // The trophy page's arrows: the right edge of the previous page's, the left of the next's,
    // and the room kept between the page line and either.
    static constexpr int kLeftArrowRight = 355;
    static constexpr int kRightArrowX = 445;
    static constexpr int kPageLabelMargin = 6;
    static constexpr int kNumChallenges = 8;

    explicit FameScreen(MyApp* app);
    ~FameScreen() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOverlay(Graphics* g) override;
    void KeyChar(char c) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void ButtonMouseLeave(int id) override;

    void InitMenuAndTabButtons();
    ButtonWidget* CreateTabButton(int id);
    static TPoint<int> GetTabPos(int id);
    void SetPage(int page, bool force);
    void InitColumns();
    void ClearColumns();
    void InitTrophy(bool createButtons);
    // The trophy page's line ("Page 2/15") for page (from 0) of pages; the width of the widest
    // of them in the page line's font; where the line stands, between the two arrows.
    static std::string GetPageLabel(int page, int pages);
    static int GetWidestPageLabel(int pages);
    TRect<int> GetPageLabelPlace() const;
    void SetTrophyPage(int page);
    void InitStory();
    void InitChallenge(bool createButtons);
    void InitStats();
    void AddCustomerStat(int kind);
    void DrawColumns(Graphics* g);
    void DrawTrophy(Graphics* g);
    void DrawTrophyInfo(Graphics* g, TrophyInfo* trophy, int x, int y, bool over, int slot);
    void UpdateToolTipPos() {}

    static int mPage;
    static int mTrophyPage;
    static int mChallengePage;
    static double mStatsScrollPos;

    MyApp* mApp;
    SoundMgr* mSoundMgr = nullptr;
    HighScoreMgr* mHighScoreMgr;
    TrophyMgr* mTrophyMgr;
    FrittoProfile* mProfile;
    Flicker mSignFlickers[kNumSigns];
    int mAnimCounter = 0;
    ButtonWidget* mTabButtons[kNumTabs] = {};
    ButtonWidget* mMenuButton = nullptr;
    // The page widgets: children, deleted whenever the page is rebuilt.
    ButtonWidget* mLeftArrow = nullptr;
    ButtonWidget* mRightArrow = nullptr;
    ButtonWidget* mTrophyButtons[kTrophiesPerPage] = {};
    ButtonWidget* mChallengeButtons[kNumChallenges] = {};
    ListWidget* mStatsLists[2] = {};
    ScrollbarWidget* mStatsScrollbar = nullptr;
    std::string mSummaryText;
    std::string mInfoText;
    SmartPtr<TrophyInfo> mPageTrophies[kTrophiesPerPage];
    std::string mSubTitle;
    int mRowHeight = 26;
    int mColumnAlign[kNumColumns] = {};
    int mColumnLeft[kNumColumns] = {};
    int mColumnCenter[kNumColumns] = {};
    int mColumnRight[kNumColumns] = {};
    std::string mColumnHeaders[kNumColumns];
    std::string mRows[kNumRows][kNumColumns];
    bool mRowExpert[kNumRows] = {};
    int mRowMedal[kNumRows] = {};
    int mMedalColumn = -1;

private:
    void DeletePageWidgets();
    void DeleteMenuAndTabButtons();
    // The Challenge table's rows, its title and medals.
    void FillChallenge();
};

// Bit i marks trophy slot i of the page as completed for display (debug keys).
extern int gDebugTrophies;

} // namespace Tolo

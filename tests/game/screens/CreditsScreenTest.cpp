// The credits page: its entries in order with their fonts and gaps for both stories, the
// customer gallery's text placement, scrolling and its limits, the people section, the
// rebuild after a string reload, the way back, and golden pictures.
#include "StoryScreensSupport.h"

#include "game/screens/CreditsScreen.h"
#include "game/screens/TransitionScreen.h"

#include <cmath>

using namespace Tolo;

namespace {

class CreditsScreenTest : public test::StoryScreensFixture {
protected:
    // mStoryFlag decides where the back button leads and whether the credits song starts.
    CreditsScreen* Show(bool fromMap) {
        mApp->mStoryFlag = fromMap;
        mApp->DoShowCreditsScreen();
        return mApp->mCreditsScreen;
    }

    // Returns the first entry whose text equals the looked-up string, or nullptr if there is none.
    const CreditsScreen::CreditInfo* Find(CreditsScreen* screen, int stringId) {
        for (const CreditsScreen::CreditInfo& info : screen->mCredits) {
            if (info.mText == StrLookup(stringId))
                return &info;
        }
        return nullptr;
    }
};

// The texts around the gallery, each with its font and the room below it to the next entry.
struct Row {
    int mId;
    Font** mFont;
    // The gap is the next entry's top minus this entry's bottom, mY + mHeight.
    int mGap; // -1: not checked (the gallery follows)
};

// Checks the rows against consecutive entries starting at first. The last entry of the whole page
// has no gap checked, because there is no entry after it.
void ExpectRows(CreditsScreen* screen, const std::vector<Row>& rows, size_t first) {
    ASSERT_LE(first + rows.size(), screen->mCredits.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const CreditsScreen::CreditInfo& info = screen->mCredits[first + i];
        SCOPED_TRACE(testing::Message() << "string " << rows[i].mId);
        EXPECT_EQ(StrLookup(rows[i].mId), info.mText);
        EXPECT_EQ(*rows[i].mFont, info.mFont);
        if (rows[i].mGap >= 0 && first + i + 1 < screen->mCredits.size()) {
            EXPECT_EQ(rows[i].mGap, screen->mCredits[first + i + 1].mY - info.mY - info.mHeight);
        }
    }
}

TEST_F(CreditsScreenTest, TheEntriesFollowInOrderWithTheirFontsAndGaps) {
    for (bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert story" : "normal story");
        mProfile->mCurStory = expert ? 1 : 0;
        CreditsScreen* screen = Show(false);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(expert, screen->mExpert);
        std::vector<Row> head = {{1066, &FONT_TITLE, 20}};
        if (expert) {
            head.push_back({1073, &FONT_LABEL, 20 + 50});
        } else {
            head.push_back({1067, &FONT_LABEL, 20});
            for (int id = 1068; id <= 1071; ++id)
                head.push_back({id, &FONT_LABEL, 20});
            head.push_back({1072, &FONT_LABEL, 20 + 50});
        }
        head.push_back({1110, &FONT_TITLE, 20 + 30});
        ExpectRows(screen, head, 0);
        // 21 customers, and 6 more from the strings' pictures in the normal story only.
        const size_t gallery = 2 * (21 + (expert ? 0 : 6));
        std::vector<Row> people = {{1074, &FONT_LABEL, 10 + 20},   {1076, &FONT_LABEL, 0}, {1077, &FONT_MEDIUM, 20},
                                   {1078, &FONT_LABEL, 0},         {1079, &FONT_MEDIUM, 20}, {1080, &FONT_LABEL, 0}};
        for (int id = 1081; id <= 1093; ++id)
            people.push_back({id, &FONT_MEDIUM, id == 1093 ? 20 : 5});
        people.push_back({1094, &FONT_LABEL, 0});
        people.push_back({1095, &FONT_MEDIUM, 5});
        people.push_back({1096, &FONT_MEDIUM, 20 + 20});
        people.push_back({1097, &FONT_LABEL, 0});
        for (int id = 1098; id <= 1109; ++id)
            people.push_back({id, &FONT_MEDIUM, id == 1109 ? 5 + 200 : 5});
        people.push_back({1075, &FONT_TITLE, -1});
        ExpectRows(screen, people, head.size() + gallery);
        EXPECT_EQ(head.size() + gallery + people.size(), screen->mCredits.size());
        const CreditsScreen::CreditInfo& last = screen->mCredits.back();
        // The page ends 320 short of the last entry's bottom plus 20.
        EXPECT_EQ(last.mY + last.mHeight + 20 - 320, screen->mEnd);
        const CreditsScreen::CreditInfo* peopleIntro = Find(screen, 1074);
        ASSERT_NE(nullptr, peopleIntro);
        // The people position lies 10 below the top of their intro line, 1074.
        EXPECT_EQ(peopleIntro->mY + 10, screen->mPeoplePos);
        // The expert lines stand in for the customers' lines in the expert story.
        EXPECT_NE(nullptr, Find(screen, expert ? 1113 : 1112));
        EXPECT_EQ(nullptr, Find(screen, expert ? 1112 : 1113));
        mApp->KillWidgets();
    }
}

TEST_F(CreditsScreenTest, GalleryTextsStandRightOfTheirPictures) {
    CreditsScreen* screen = Show(false);
    ASSERT_NE(nullptr, screen);
    const struct {
        const char* mName;
        Image* mImage;
        int mStringId;
        int mX, mWidth;
    } cases[] = {
        // A customer's sheet shows its first cel, 104 wide: with the 40-pixel gap it ends left
        // of 200, so the text starts at 200 as without a picture.
        {"customer", IMAGE_CUSTOMER_RED, 1111, 200, 580},
        // A picture named by the string, cut to its 180-wide rectangle.
        {"string picture", nullptr, 1174, 220, 560},
        // No picture: the text starts at 200.
        {"no picture", nullptr, 1111, 200, 580},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // Clearing the entries and setting the cursor to 1000 makes every position absolute,
        // whatever the built page held.
        screen->mCredits.clear();
        screen->mCursor = 1000;
        screen->AddCustomer(c.mImage, c.mStringId);
        ASSERT_EQ(2u, screen->mCredits.size());
        const CreditsScreen::CreditInfo& name = screen->mCredits[0];
        const CreditsScreen::CreditInfo& line = screen->mCredits[1];
        EXPECT_EQ(c.mX, name.mX);
        EXPECT_EQ(c.mWidth, name.mWidth);
        EXPECT_EQ(1000, name.mY);
        EXPECT_EQ(c.mX, line.mX);
        // The customer's line is 20 narrower than the name and starts 10 below the name's bottom.
        EXPECT_EQ(c.mWidth - 20, line.mWidth);
        EXPECT_EQ(name.mY + name.mHeight + 10, line.mY);
        const int pictureBottom = name.mImage != nullptr ? 1020 + name.GetSourceRect().mHeight : 0;
        // The cursor moves 50 past whichever is lower: the picture, which starts at 1020, or the
        // line's bottom. With no picture, pictureBottom is 0, so the line's bottom decides.
        EXPECT_EQ(std::max(pictureBottom, line.mY + line.mHeight) + 50, screen->mCursor);
    }
    screen->mCredits.clear();
    screen->AddCustomer(IMAGE_CUSTOMER_DOGBAG, 1162);
    // Only this customer's entry is checked for an animation; the other cases leave mCustomerAnim
    // unchecked.
    EXPECT_NE(nullptr, screen->mCredits[0].mCustomerAnim);
}

TEST_F(CreditsScreenTest, ThePageScrollsToItsEndAndTheKeysStopAtBothEnds) {
    CreditsScreen* screen = Show(false);
    ASSERT_NE(nullptr, screen);
    EXPECT_FLOAT_EQ(-540.0f, screen->mScroll);
    Ticks(10);
    // Ten ticks move the page from -540 to -538, which is 0.2 per tick.
    EXPECT_NEAR(-538.0f, screen->mScroll, 0.01f);
    screen->mScroll = static_cast<float>(screen->mEnd) - 0.1f;
    Ticks(3);
    // Three ticks from 0.1 short of the end stop exactly at mEnd, not past it.
    EXPECT_FLOAT_EQ(static_cast<float>(screen->mEnd), screen->mScroll);

    // The keys are the developer's: nothing without cheats.
    screen->mScroll = static_cast<float>(screen->mEnd - 50);
    screen->KeyChar('n');
    EXPECT_FLOAT_EQ(static_cast<float>(screen->mEnd - 50), screen->mScroll);
    EnableCheats();
    screen->KeyChar('n');
    // With cheats on, 'n' jumps to the end, and 'M' below jumps back to the start at -540.
    EXPECT_FLOAT_EQ(static_cast<float>(screen->mEnd), screen->mScroll);
    screen->mScroll = -500.0f;
    screen->KeyChar('M');
    EXPECT_FLOAT_EQ(-540.0f, screen->mScroll);
    screen->KeyChar('p');
    Ticks(5);
    // After 'p' the scroll stays at -540 over five ticks, so the page no longer moves.
    EXPECT_FLOAT_EQ(-540.0f, screen->mScroll);
}

TEST_F(CreditsScreenTest, AStringReloadRebuildsThePageInPlace) {
    CreditsScreen* screen = Show(false);
    ASSERT_NE(nullptr, screen);
    const size_t entries = screen->mCredits.size();
    screen->mScroll = 1234.0f;
    screen->mCredits.pop_back();
    // The flag is set only around this Update and cleared right after, so no later step rebuilds
    // again.
    gStringsReloaded = true;
    screen->Update();
    gStringsReloaded = false;
    EXPECT_EQ(entries, screen->mCredits.size());
    // The page is rebuilt to its full count, and the scroll keeps its place plus one tick's 0.2.
    EXPECT_NEAR(1234.2f, screen->mScroll, 0.01f);
}

TEST_F(CreditsScreenTest, JumpingToThePeopleDropsEverythingAboveButTheirHeading) {
    CreditsScreen* screen = Show(false);
    ASSERT_NE(nullptr, screen);
    screen->JumpToPeople();
    // The jump puts the scroll 500 above the people position and drops every entry whose bottom is
    // not below it, so 1074 comes first.
    EXPECT_FLOAT_EQ(static_cast<float>(screen->mPeoplePos - 500), screen->mScroll);
    ASSERT_FALSE(screen->mCredits.empty());
    EXPECT_EQ(StrLookup(1074), screen->mCredits.front().mText);
    for (const CreditsScreen::CreditInfo& info : screen->mCredits)
        EXPECT_GT(info.mY + info.mHeight, screen->mPeoplePos);
}

TEST_F(CreditsScreenTest, TheButtonLeadsBackWhereTheCreditsCameFrom) {
    PlayLevel(45);
    for (bool fromMap : {false, true}) {
        // Killing the previous transition lets each pass check only the transition its own button
        // made.
        mApp->KillTransitionScreen();
        CreditsScreen* screen = Show(fromMap);
        ASSERT_NE(nullptr, screen);
        // Only a visit that does not come from the map starts the credits song; the list is
        // cleared so the next pass counts afresh.
        EXPECT_EQ(fromMap ? 0u : 1u, mSongs->mPlays.size()) << "the credits song starts unless from the map";
        mSongs->mPlays.clear();
        screen->ButtonDepress(CreditsScreen::kBackId);
        ASSERT_NE(nullptr, mApp->mTransitionScreen);
        EXPECT_TRUE(mApp->mTransitionScreen->mSwitchFunction ==
                    (fromMap ? &MyApp::DoShowMapScreen : &MyApp::DoShowMainMenu));
    }
}

TEST_F(CreditsScreenTest, GoldenPictures) {
    CreditsScreen* screen = Show(false);
    ASSERT_NE(nullptr, screen);
    screen->mScroll = -300.0f;
    MatchesGolden("credits-start");
    // The page is reset before the jump, so the second picture does not depend on the first
    // picture's scroll.
    screen->Reset(true, true);
    screen->JumpToPeople();
    // Some way into the list, as the page scrolls on from the jump.
    screen->mScroll += 350.0f;
    MatchesGolden("credits-people");
}

} // namespace

namespace {

TEST_F(CreditsScreenTest, AltRWithCheatsRebuildsTheCreditsInPlace) {
    CreditsScreen* screen = Show(false);
    ASSERT_NE(nullptr, screen);
    const size_t entries = screen->mCredits.size();
    screen->mScroll = 500.0f;
    screen->mCredits.clear();
    EnableCheats();
    // The menu key is held only around DebugKeyDown and released at once, so the held key does not
    // carry into later input.
    mApp->mWidgetManager->mKeyState[KEYCODE_MENU] = true;
    mApp->DebugKeyDown('R');
    mApp->mWidgetManager->mKeyState[KEYCODE_MENU] = false;
    EXPECT_EQ(entries, screen->mCredits.size());
    // Unlike the reload through Update, this rebuild leaves the scroll exactly where it was.
    EXPECT_FLOAT_EQ(500.0f, screen->mScroll);
}

} // namespace

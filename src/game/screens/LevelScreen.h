// The frame shared by the screens before and after a story level: the time-of-day background,
// the day title, the level's goal and the player's record, and three oval buttons.
#pragma once

#include "game/levels/GameMode.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace Tolo {

class Board;
class ButtonWidget;
class FrittoProfile;
class Graphics;
class Image;
class MyApp;

class LevelScreen : public Widget, public ButtonListener, public DialogListener {
public:
    explicit LevelScreen(MyApp* app);
    ~LevelScreen() override;

    void AddedToManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::DrawOverlay;
    void DrawOverlay(Graphics* g) override;

    // Sizes and places the three oval buttons from their labels.
    virtual void InitButtons();

    void CalcTitle();
    // The room picture the shown level names (empty where none).
    std::string GetRoomImage();
    void DrawBackground(Graphics* g);
    // The diner's own room as the intro and results show it at this time of day: the room of
    // the level's board, or before there is one of the story level to be played; null where
    // the level names no room (the time of day's background is drawn then).
    Image* GetRoomBackground();
    // What the customer panel shows behind a portrait: the diner's window at this time of day
    // (null where the level names no room).
    Image* GetPortraitBackdrop();
    void DrawTitle(Graphics* g, const std::string& text);
    void DrawDayTitle(Graphics* g);
    void DrawDayGoal(Graphics* g, int alpha);
    void DrawPrevRecord(Graphics* g);
    TRect<int> GetTitleRect();
    // Hands the held Board to the application, which starts the level with it.
    void ShowBoard();

    // The centres of the goal and record blocks, from the title ornaments' edges.
    int GetGoalCenterX() const;
    int GetRecordCenterX() const;

    MyApp* mApp;
    Board* mBoard = nullptr;
    FrittoProfile* mProfile;
    GameMode mMode = GameMode_Adventure;
    int mLevel = 0;
    int mLevelMoney = 0;
    float mLevelService = 0.0f;
    bool mOwnsBoard = true;
    std::string mTitle;
    bool mShowLevelName = false;
    int mTimeOfDay = 0;
    Image* mRoomBackground = nullptr;
    std::string mRoomBackgroundName;
    Image* mPortraitBackdrop = nullptr;
    std::string mPortraitBackdropName;
    int mTitleLeft = 200;
    int mTitleRight = 600;
    int mGoalValueY = 0;
    int mGoalValueRight = 0;
    ButtonWidget* mLeftButton;
    ButtonWidget* mMiddleButton;
    ButtonWidget* mRightButton;
};

} // namespace Tolo

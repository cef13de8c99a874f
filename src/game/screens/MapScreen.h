// The home of the Adventure mode: eight diners joined by a path of level pips. The player
// picks a reached level, reads about it in the map dialog and plays it; reached diners
// replay their story chapter, and a newly reached one can appear with an animation.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/Flicker.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <deque>
#include <string>
#include <vector>

namespace Tolo {

class AnimInfo;
class BubbleText;
class BuildingButton;
class ButtonWidget;
class FrittoProfile;
class Graphics;
class Image;
class LevelParser;
class LevelSettings;
class MapDialog;
class MemoryImage;
class MyApp;
class SoundMgr;

class MapScreen : public Widget, public ButtonListener, public DialogListener {
public:
    struct MapPoint {
        int mX = 0; // centre of the pip on the screen
        int mY = 0;
        LevelSettings* mLevel = nullptr;
        bool mActive = false;
    };

    static constexpr int kNumStages = 8;
    static constexpr int kLevelsPerStage = 15;
    static constexpr int kNumMapPoints = kNumStages * kLevelsPerStage;
    static constexpr int kNumLights = 6;
    static constexpr int kNumBuildingButtons = 9;
    static constexpr int kFirstBuildingId = 100;
    static constexpr int kPlayId = 0;
    static constexpr int kMenuId = 1;
    static constexpr int kAppearTicks = 50;
    static constexpr int kZoomFrames = 15;
    static constexpr int kNearRadiusSq = 400;
    static constexpr int kFarRadiusSq = 900;

    explicit MapScreen(MyApp* app);
    ~MapScreen() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::DrawOverlay;
    void DrawOverlay(Graphics* g, int priority) override;
    void KeyChar(char c) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;

    void DoAppear(int n);
    void RecalcActiveLevels(int level);
    void SetCurMapPoint(MapPoint* point);
    MapPoint* GetMapPointAt(int x, int y, bool near);
    void IncLevel(int delta);
    void SetDialogPos();
    void CreateBackgroundImage();
    void DrawPip(Graphics* g, MapPoint& point);
    // The pip picture of a point: perfect, expert or plain, big for the final level.
    Image* GetPipImage(const MapPoint& point) const;
    // Where the point's pip picture is drawn.
    TRect<int> GetPipRect(const MapPoint& point) const;
    // The picture an open building button stands on and where it is drawn; nullptr for the
    // billboard, whose button is the whole of what it shows.
    Image* GetBuildingPicture(int button, TPoint<int>* at) const;
    void DrawPips(Graphics* g, int n);
    void InitButtons();
    void InitBuildingButtons();
    void InitAnims();
    void DeleteAnims();
    void CalcDustCountdown();
    void UpdateDust();
    void UpdatePipBlink();
    // Zooms the dialog in from the selected pip.
    void ZoomDialogIn();
    // Whether the map runs its animations now: with the focus and no other dialog on top.
    bool IsActive();
    bool IsAppearing() const { return mAppearCountdown > 0; }
    bool IsExpertStory() const;
    // The level index of the selected point; -1 without one.
    int GetSelectedIndex() const;

    // Drawing.
    void DrawClouds(Graphics* g);
    void DrawCloud(Graphics* g, Image* image, int t, float speed, float offset, int y);
    void DrawMountain(Graphics* g);
    void DrawSunbeam(Graphics* g);
    void DrawBuildings(Graphics* g);
    void DrawShinyBuilding(Graphics* g, int stage, bool overlay);
    bool DrawDirtyBuilding(Graphics* g, int stage, int x, int y);
    void CheckStoryButtonHilite(int n, Graphics* g, Image* image, int x, int y);
    void DrawTumbleweed(Graphics* g);
    void DrawCityLights(Graphics* g);
    void DrawCircusExtras(Graphics* g);
    void DrawCircusBall(Graphics* g);
    void DrawBillboard(Graphics* g);
    void DrawBillboardLights(Graphics* g);
    // Whether bulb i of the billboard is lit in this frame.
    bool IsBillboardBulbLit(int i) const;

    // The debug keys' handler (the debug keys on only).
    void DoCheatKey(char c);
    // Asks for a level as "stage-level" and jumps to it (a debug key).
    void DoLevelInputDialog();
    // Makes the typed "stage-level" the current level; false, changing nothing, when the text
    // does not name a level of the list.
    bool JumpToTypedLevel(const std::string& typed);
    // Writes the names of the story's item choices; false when the file cannot be written.
    bool WriteChoicesFile(const std::string& path);

    MyApp* mApp;
    FrittoProfile* mProfile;
    LevelParser* mLevelParser;
    MemoryImage* mBackgroundImage = nullptr;
    MapDialog* mMapDialog = nullptr;
    SoundMgr* mSoundMgr = nullptr;
    bool mIsCurrentLevel = true;
    bool mDrawingBackground = false;
    Flicker mLights[kNumLights];
    int mDustCountdown = 0;
    int mDustCount = 0;
    std::deque<int> mDustQueue;
    AnimInfo* mWaveAnim = nullptr;
    AnimInfo* mWaveAnim2 = nullptr;
    int mPipBlinkFrame = 0;
    bool mPipBlinkOn = false;
    int mActiveStage = 1;
    int mFrame = 0;
    int mAppearStage = 0;
    int mAppearCountdown = 0;
    int mSunbeamAlpha = 255;
    bool mShowDialogPending = false;
    BuildingButton* mBuildingButtons[kNumBuildingButtons] = {};
    SmartPtr<BubbleText> mHintBubble;
    bool mShowHintBubble = false;
    // Where the billboard last wrote its texts (the total, the rank, the next rank), for checks
    // that nothing stands over them.
    std::vector<TRect<int>> mBillboardTextRects;
    ButtonWidget* mMenuButton = nullptr;
    std::vector<MapPoint> mMapPoints;
    MapPoint* mCurMapPoint = nullptr;
    MapPoint* mHoverMapPoint = nullptr;
};

// The top-left corner of each pip image: index stage x 15 + level-in-stage - 16.
extern const int gMapPoints[MapScreen::kNumMapPoints][2];
// The money the billboard shows instead of the player's, when 0 or more (debug).
extern int gMapDebugMoney;

// The mark drawn on the path before levels 4, 7, 10 and 13 of a stage.
void DrawSeparator(Graphics* g, LevelSettings* level);
// The separator's cel and place for a level; false when the level has none to draw.
bool GetSeparatorPos(const LevelSettings& level, int celCount, int& cel, int& x, int& y);

// Decoration helpers; t in ticks.
void DrawFish(Graphics* g, int x, int y, int t);
void DrawBalloon(Graphics* g, Image* image, int x, int y, int t);
void DrawFlag(Graphics* g, Image* image, int x, int y, int t);
void DrawLantern(Graphics* g, Image* image, int x, int y, int t, int period, int celTicks);
// The cel a balloon shows at time t; -1 when it is not shown.
int GetBalloonCel(int t);
// The cel of a lantern's ping-pong over its cels.
int GetLanternCel(int t, int cels, int celTicks);
// A cloud's lean at time t, radians.
float GetCloudAngle(int t, float speed, float offset);
// How much a cloud box covering part of the sun's box takes off the sunbeam alpha.
int GetSunCover(float left, float top, float right, float bottom);

} // namespace Tolo

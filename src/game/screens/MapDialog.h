// The oval panel on the adventure map that describes the selected level (number, story
// text, best money and service stars) with its play or replay button, and a pale tail
// pointing at the level's pip.
#pragma once

#include "game/app/DialogIds.h"
#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {

class Graphics;
class MapScreen;
class MemoryImage;
class SimpleLabelButton;

class MapDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kMapDialog;
    // A pixel of the oval takes clicks (and hides the map under it) above this alpha.
    static constexpr int kClickAlpha = 0xC0;
    struct TailPoint {
        int mX = 0;
        int mY = 0;
        bool operator==(const TailPoint& other) const { return mX == other.mX && mY == other.mY; }
        bool operator!=(const TailPoint& other) const { return !(*this == other); }
    };

    explicit MapDialog(MapScreen* mapScreen);
    ~MapDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    bool IsPointVisible(int x, int y) override;

    void MakeButtons();
    void SyncButtonVisibility();
    void MapPointChanged();
    void CalcTriangle();
    void DrawTriangle(Graphics* g);

    MapScreen* mMapScreen;
    SimpleLabelButton* mPlayButton = nullptr;
    SimpleLabelButton* mReplayButton = nullptr;
    TailPoint mTriangle[3];
    TailPoint mLastTriangle[3];
    MemoryImage* mTriangleImage = nullptr;
    TailPoint mTriangleImagePos;
    bool mTriangleValid = false;
};

// The dialog shows sample money and stars for every level (debug).
extern bool gDebugLevelStats;

} // namespace Tolo

// The recycler: items dropped into it are pulled to the lip, sink into the can shrinking and
// clipped, and the lid bulges; every item thrown away angers the cooking robot.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/Station.h"

#include <vector>

namespace Tolo {

class Board;

// Offsets of the bulge animation's cels from (176, 44).
struct BulgePoint {
    int mX, mY;
};
extern const BulgePoint gBulgeData[16];

class TrashCan : public Station {
public:
    static constexpr int kNumBulgeCels = 16;
    static constexpr int kBulgeTicks = 47;
    static constexpr int kAngerTicks = 200;
    // The lip lies this far above the reference point.
    static constexpr int kLipDY = 10;

    // One cel of the bulge as drawn, with its alpha.
    struct BulgeFrame {
        int mCel;
        int mAlpha;
    };

    explicit TrashCan(Board* board);
    ~TrashCan() override;

    void AddItem(Item* item);
    // The cels the bulge shows at counter c (none while idle); returns how many.
    static int GetBulgeFrames(int c, BulgeFrame out[2]);
    // The scale an item of the width is drawn with at height y above the can.
    float GetSinkScale(float width, float y) const;
    void DrawBulgeFrame(Graphics* g, int cel, int alpha);

    // Station
    void Update() override;
    void Draw(Graphics* g) override;
    void SetPos(int x, int y) override;
    void Clear() override;
    bool CheckDrop(Item* item, float& distSq) override;
    // The body is the can's two halves, still, and its top, drawn each frame.
    BodyLayer BodyLayerAt(int x, int y) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    void DrawStaticBackground(Graphics* g) override;
    bool CreateOutline() override;

    Board* mBoard;
    std::vector<SmartPtr<Item>> mSwallowed; // in drop order
    int mBulgeTicks; // 0 idle

private:
    void DrawSinking(Graphics* g, Item* item);
};

} // namespace Tolo

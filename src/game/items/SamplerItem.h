// The treat tray: holds up to eight treats that fly into it and that the player hands out
// one at a time; a treat station keeps one, an item-choice button shows one without a board.
#pragma once

#include "game/items/Item.h"

#include <vector>

namespace Tolo {

class Board;

class SamplerItem : public Item {
public:
    static constexpr int kMaxItems = 8;
    static constexpr int kFlyTicks = 20;
    // Ticks of the sparkle after treats land; sparkles rise while it is above kSparkleEnd.
    static constexpr int kSparkleTicks = 139;
    static constexpr int kSparkleEnd = 100;

    // board may be null: the tray flies and lands treats but shows no particles.
    explicit SamplerItem(Board* board);
    ~SamplerItem() override;

    void Draw(Graphics* g) override;
    void Update() override;
    bool CheckPixelCollision(int x, int y) override;
    // Whether the tray or a treat on it, where they are drawn, shows the point.
    bool Shows(int x, int y);
    TRect<int> GetBoundingRect() override;
    bool IsStandardDropable() override;

    void SetCurType(ItemType type) { mCurType = type; }
    // Not bounded; nothing calls it.
    void SetFillPercent(float f);
    // Adds up to the tray's capacity.
    void IncNumItems(int n);
    // Takes one treat; false when there is none.
    bool DecNumItems();
    // Lands a running fly at once, then starts n treats flying from the point, unless the tray is full.
    void DoTreatFly(ToloVector2 from, int n);
    // Where the flying treats are when t ticks are left.
    ToloVector2 GetTreatFlyPos(int t);
    // The treat station draws the fly above everything else.
    void DrawTreatFly(Graphics* g);

    Board* mBoard; // not owned; may be null
    ItemType mCurType;
    int mNumItems;
    int mSparkle;
    int mLastAdded; // treats the last landed fly added
    bool mDrawTray;
    int mFlyTime; // 0 when no fly runs
    int mFlyCount;
    ToloVector2 mFlyStart;
    bool mMultiPickup; // the whole tray is taken, not one treat

private:
    // The tray's corner: its position less the origin of the tray type's record.
    TPoint<int> GetTrayCorner();
    // The top-left corners of the first count treats, as they are drawn on the tray.
    std::vector<TPoint<int>> TreatCorners(int count);
    void AddLanded(int n);
};

} // namespace Tolo

// One thing the player picks up, moves and hands over: an ingredient, a container, a drink or
// a treat, with the transient state of play it carries (power-ups, error flash, outline, bubbles).
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "core/ToloVector2.h"
#include "game/items/Element.h"
#include "game/items/ItemPruneCategory.h"
#include "game/items/ItemType.h"
#include "game/items/PowerupType.h"

#include <string>

namespace Tolo {

class BubbleSystem;
class Graphics;
class Image;
class MemoryImage;

class Item : public Element {
public:
    // Items smaller than this are widened to it for grabbing, unless exact bounds are asked for.
    static constexpr int kMinGrabSize = 40;
    // Room above the bounds taken by the row of power-up icons.
    static constexpr int kPowerupRowHeight = 30;
    static constexpr int kErrorFlashTicks = 100;
    static constexpr int kBlinkSpan = 20;
    // A refused dish shows the piece its order wants and it lacks this long, at the hand.
    static constexpr int kLackingFlashTicks = 200;
    // A pixel counts as solid above this alpha.
    static constexpr unsigned kSolidAlpha = 32;

    explicit Item(ItemType type);
    ~Item() override;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Element
    void Draw(Graphics* g) override;
    void Update() override;
    TRect<int> ElementGetBounds() override;
    ToloVector2 ElementGetAnchorPoint() override;
    void ElementSetAnchorPoint(float x, float y) override;

    // Builds the outline mask when missing; true when there is one.
    virtual bool CreateOutline();
    virtual void DrawFrontMask(Graphics* g);
    // Takes the new owner unless an expected owner is given and differs (case counts); true
    // when the display type changed.
    virtual bool SetOwnerId(const std::string& owner, const std::string& expected);
    virtual bool HasCreateId(const std::string& id);
    virtual void ClearErrorFlash();
    virtual void ArrangeItems();
    virtual void DebugArrange();
    virtual bool Contains(int x, int y);
    virtual bool CheckPixelCollision(int x, int y);
    virtual bool IsEqual(Item* other);
    virtual TRect<int> GetBoundingRect();
    virtual bool IsStandardDropable();
    virtual ToloVector2 GetHotSpot();
    // A new item (owned by the caller) of the same type with this one's play state.
    virtual Item* Duplicate();
    virtual ItemType GetBaseIngredient();
    virtual bool CanCompareForErrorFlash(Item* other);
    virtual int GetHeightFromOrigin();
    virtual bool IsComplex();
    virtual int GetPrice();
    virtual float GetAngerDecMult();

    // Copies position, velocity, slot, secondary flag, power-ups, anger multiplier and the
    // dish-child flag; ids, flags of look and age stay dest's own.
    void CopyTo(Item* dest);

    void SetPos(float x, float y);
    // Where the image is drawn.
    TPoint<int> GetUpperLeftCorner();
    // The exact bounds, with the power-up row's room while power-ups run.
    TRect<int> GetBoundingRectExact();
    // Touching rectangles do not intersect; margin grows both on every side.
    bool Intersects(Item* other, int margin);
    float GetDistanceSquaredFrom(Item* other);
    float GetDistanceSquaredFrom(ToloVector2 point);

    void SetType(ItemType type);
    // True when it changed.
    bool SetDisplayType(ItemType type);
    bool GetDoHilite() const { return mHilite || mErrorOutline; }
    void DoErrorFlash();
    // Shows the piece, blinking, over the item for kLackingFlashTicks (drawn in the hand).
    void FlashLackingPiece(ItemType piece);
    // The lacking piece over the item's top while its blink is on; nothing otherwise.
    void DrawLackingPiece(Graphics* g);

    // A shorter time never shortens a running power-up; ticks of 0 or less change nothing.
    void AddPowerup(PowerupType type, int ticks);
    void ExpirePowerup(PowerupType type);
    // Starts what runs on the other and not here, lengthens what runs on both.
    void TakePowerupsFrom(Item* other);
    // Only the timers running here take the other's values.
    void SyncPowerupsFrom(Item* other);
    void ClearPowerups();

    void DrawBubbles(Graphics* g);
    // The top row of the steam DrawBubbles draws over a steaming item, or its picture's top.
    int GetSteamTop();
    void DrawPowerups(Graphics* g);
    // The row of icons centred on x.
    void DrawPowerups(Graphics* g, int x, int y);
    void DrawMask(Graphics* g, Image* image, int dx, int dy);
    // False when the display type has no back mask.
    bool DrawBackMask(Graphics* g);
    // Bubbles for the sodas, steam for hot drinks and soups; nothing when there are bubbles.
    void CreateBubbles();

    // Draws the item itself into a work image and outlines that.
    bool CreateOutlineGeneric();
    void DeleteOutline();

    int mSlotY; // whole part of y + 80, kept while mSlot is not -1
    ItemType mType;
    ItemType mDisplayType; // 153 draws nothing
    MemoryImage* mOutlineImage; // owned; dropped whenever the look changes
    SmartPtr<BubbleSystem> mBubbles;
    int mLanded; // set by the trash can when a falling item comes to rest
    float mX, mY;
    float mVelX, mVelY;
    int mSlot; // position index within the holder; -1 none
    bool mSecondary; // belongs to the customer's second order
    int mAge;
    int mNumPowerups; // the number of running timers
    int mPowerupFlash;
    int mPowerupTime[Powerup_Count];
    int mErrorFlash;
    // Shown by DrawLackingPiece while mLackingFlash runs.
    ItemType mLackingPiece;
    int mLackingFlash;
    int mPowerupIconX, mPowerupIconY;
    float mAngerDecMult; // negative: the type's record decides
    bool mHilite;
    bool mErrorOutline;
    bool mInComplex; // a dish's child
    std::string mOwnerId;
    std::string mCreateId;
    bool mDrawBubbles;
    bool mSteaming;
    bool mShowPowerups;
    int mLayer;
    bool mNewItem;
    ItemPruneCategory mPruneCategory; // of the order entry that made the item; -1 none
    bool mAllowRearrange;
    bool mAllowGroup;

    // Set around single calls and put back before they return.
    static bool mBoundingRectExact;
    static bool mCreatingOutline;
    static bool mBlackAndWhite;
    // The level order generation and the dish rules go by; -1 none.
    static int mGenLevel;
    static bool mDoingGenLevel;

protected:
    // GetBoundingRect with exact bounds for the call.
    TRect<int> GetExactBoundingRect();
    // Widens a rectangle to the grab size unless exact bounds are asked for.
    static void WidenForGrab(TRect<int>& rect);
};

} // namespace Tolo

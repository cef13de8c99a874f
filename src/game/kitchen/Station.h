// The base of everything on the kitchen board that holds, takes, gives or reacts to items:
// machines, work surfaces, the belt and its robot, the tip meter, pictures and customers.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Element.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"

#include <string>
#include <vector>

namespace Tolo {

class AvailableItems;
class Board;
class Image;

class Station : public Element {
public:
    // The "unset" value of a reference position.
    static constexpr int kNoPos = -1000;
    // Half the side of the base bounds, a square around the reference point.
    static constexpr int kHalfSize = 30;
    // Ticks of one attention blink: dark, then lit, for half of it each.
    static constexpr int kBlinkTicks = 40;

    Station();
    ~Station() override;

    // Element
    void Update() override;
    TRect<int> ElementGetBounds() override;
    ToloVector2 ElementGetAnchorPoint() override;
    void ElementSetAnchorPoint(float x, float y) override;
    void ElementInit() override;

    // The board talks to its stations only through these, in this order.
    virtual bool CreateOutline();
    virtual void DoTranslateFromOldPos();
    virtual ToloVector2 GetRightClickDropPos();
    virtual void Clear();
    // Prepares the station (a customer too) for the level; called by Board::Reset.
    virtual void InitLevel(Board* board);
    virtual void SetPos(int x, int y);
    virtual bool NeedDrawOverlay();
    virtual void StopSound();
    virtual void DrawStaticBackground(Graphics* g);
    virtual void DrawOverlay(Graphics* g);
    virtual bool CheckDrop(Item* item, float& distSq);
    // Where the station's drawn body or an item it draws shows at the point: there a click
    // reaches the station however far the point is from its reference point. The board draws
    // every station's still pictures first, in list order, and then each station's moving
    // parts (the items it holds among them) over all of them, so a moving part lies over any
    // still picture. Unless a station knows its pictures, the items it holds are what it shows.
    enum class BodyLayer { None, Still, Moving };
    virtual BodyLayer BodyLayerAt(int x, int y);
    // Whether BodyLayerAt knows every picture the station draws, so that None there means it
    // is not drawn at the point at all.
    virtual bool KnowsItsPictures() const;
    // In test mode nothing changes; otherwise handBack receives what stays in the hand.
    virtual bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack);
    // A drop made by a click with the pointer at the point (board pixels), where what is drawn
    // under the pointer may decide what the item joins; DropItem unless the station says.
    virtual bool DropItemAt(Item* item, int x, int y, bool test, SmartPtr<Item>* handBack);
    // The item at the point that the player may take; with test nothing is removed.
    virtual SmartPtr<Item> GrabItem(int x, int y, bool test);
    virtual bool CheckHiliteForClick(int x, int y);
    // Gives up the item offered by the test grab; the result is what the player now holds.
    virtual SmartPtr<Item> GrabItem(Item* item);
    virtual bool RemoveItem(Item* item, bool force);
    virtual bool CheckClick(int x, int y);
    virtual void GetItems(std::vector<Item*>& items);
    // Files what the station holds into the board's inventory snapshot.
    virtual void GetAvailableItems(AvailableItems& items);
    virtual void SetSpeedy(bool speedy);
    virtual bool DoSpeedySpawn(ToloVector2& pos, int frames);
    virtual void DoSpeedyBlink(int ticks);
    virtual void SetMachineType(MachineType type);
    virtual void DebugArrange();

    // The station blinks n times, 40 ticks a blink.
    void DoAttentionBlink(int n);
    // Whether a subclass that draws a hilite shows it now: while hilited by the board, and
    // in the lit half of each attention blink.
    bool ShowsHilite() const;
    // Moves the station's pictures by its displacement from the recorded old position.
    void TranslateFromOldPos();
    void DeleteOutline();

    std::string mId; // compared without regard to letter case
    MachineType mMachineType;
    bool mHilite;
    bool mNewMachineBlink;
    bool mRedrawOver;
    Image* mOutline; // owned
    int mOldPosX, mOldPosY; // design position of the pictures; kNoPos when none
    int mOldPosDeltaX, mOldPosDeltaY;
    int mLastPosX, mLastPosY;
    int mLastPosDeltaX, mLastPosDeltaY;
    int mBlinkCount;
    int mX, mY; // the reference point, in board pixels
    bool mAllowRightClickDrop;
    // Between two right-click takers of one machine type the higher wins. A click goes to
    // what is drawn under the pointer, never by this.
    int mDropPri;

    // True only while the board asks for and makes a right-click delivery.
    static bool mIsRightClickDrop;
};

} // namespace Tolo

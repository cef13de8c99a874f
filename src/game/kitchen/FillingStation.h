// A kitchen machine that takes one item, keeps it for a fill time and turns it into another
// by its fill rules: drink, ice-cream, sides and condiment machines, the oven and the pot.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/ImageInfo.h"
#include "game/items/Item.h"
#include "game/kitchen/Station.h"

#include <map>
#include <set>
#include <vector>

namespace Tolo {

class BubbleSystem;
class Image;
class SoundInstance;

class FillingStation : public Station {
public:
    // One fill rule: what an item of its source type becomes.
    struct FillInfo {
        ItemType mResultType = ItemType_None;
        ItemType mIngredientType = ItemType_None;
        SmartPtr<Item> mIngredientItem; // of the ingredient type: tests and makes the combination
        std::vector<ItemType> mBaseTypes; // a rest-only rule's allowed base ingredients
        bool mComplexBase = false;
        int mFillTime = 0; // 0: the machine's default fill time
        int mSpecial = 0;  // 1 marks the oven's and the pot's own rule
        int* mDoneSound = nullptr; // null: the machine's done sound
        bool mRestOnly = false;
    };

    FillingStation();
    ~FillingStation() override;

    // Station
    void Update() override;
    // Empties the machine and forgets the rule under way; the fill sound is left alone.
    void Clear() override;
    // Pauses the fill sound; the next Update resumes it.
    void StopSound() override;
    bool CheckDrop(Item* item, float& distSq) override;
    // The body is every picture the machine draws of itself, its shadow aside, and the item
    // it holds.
    BodyLayer BodyLayerAt(int x, int y) override;
    bool KnowsItsPictures() const override { return true; }
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool RemoveItem(Item* item, bool force) override;
    void GetItems(std::vector<Item*>& items) override;
    void GetAvailableItems(AvailableItems& items) override;
    void SetSpeedy(bool speedy) override;
    bool DoSpeedySpawn(ToloVector2& pos, int frames) override;
    void DoSpeedyBlink(int ticks) override;

    // Turns the held item into the current rule's result when the fill ends.
    virtual void FinalizeFill();
    // The rule for the item, or null; restOnly tells whether it may only rest here.
    virtual FillInfo* GetFillInfo(Item* item, bool& restOnly);
    virtual void DrawBackground(Graphics* g);
    virtual void DrawForeground(Graphics* g);
    // Whether the held item, where the machine draws it, shows the point.
    virtual bool HeldItemShows(int x, int y);

    // Adds or replaces the rule of the source type; the caller may set its done sound.
    FillInfo* AddType(ItemType source, ItemType result);
    // A rule adding an item of the ingredient type to an item of the base type.
    void AddTypeWithIngredient(ItemType base, ItemType ingredient);
    // The type may rest unfilled, limited to dishes on one of the bases that are not 153.
    void AddDestType(ItemType type, ItemType base1, ItemType base2, ItemType base3);
    void AddComplexBaseCheck(ItemType type);
    void ClearTypes();
    void SetFillTime(int ticks);
    // Sets the time of every rule whose source type, or its container type, is the type,
    // rest-only and complex-base rules included; false when none matched.
    bool SetSubFillTime(int ticks, ItemType type);
    void CopyTimesFrom(FillingStation* other);
    int GetFillTime() const { return mFillTime; }
    static int GetSpeedyFillTime() { return kSpeedyFillTime; }
    // The current rule's own done sound, else the machine's; null when neither has one.
    int* GetDoneSoundId() const;
    bool IsFillComplete() const { return mFillCount >= mFillTime; }
    // Takes the held item in and puts it at the machine's point.
    void CompleteDropItem(Item* item);
    // Lets go of the held item without any check.
    void RemoveItem();
    void PlayFillSound();
    void ReleaseSound();
    // This machine draws the other one together with its background.
    void SetDrawBackground(FillingStation* other);
    // This machine draws the other one's foreground (up to two), which stops drawing its own.
    void SetDrawForeground(FillingStation* other);
    // Moves the pictures and the bubbles with the station.
    void DoTranslateFromOldPos() override;

    static constexpr int kSpeedyFillTime = 10;
    static constexpr int kTutorialFillTime = 100;

    SmartPtr<Item> mHeldItem;
    int mFillCount;
    int mDefFillTime;
    int mFillTime;
    std::map<ItemType, FillInfo> mFillInfoMap;
    std::vector<ItemType> mRuleOrder; // the rules' source types in the order first added
    std::set<ItemType> mRestTypes;
    FillInfo* mCurFillInfo; // the rule of the fill under way, in the map or a subclass
    bool mSpeedy;
    int mSpeedyBlink;      // ticks of the power-up's closing blink
    int mSpeedySpawnDelay; // ticks before the power-up's look shows
    SoundInstance* mSoundInstance; // the running fill sound; released, never deleted
    int mSoundTicks;               // ticks the fill sound still plays
    bool mSoundPaused;

    // Set by the station builders. A sound is a pointer to a sound id; null plays nothing.
    int* mFillSound;
    int* mDoneSound;
    int* mDropSound;
    int mFillSoundStart;  // fill tick from which the fill sound plays
    bool mFillSoundLoop;
    int mDoneSoundLead;   // the done sound plays this many ticks before the end
    bool mHiliteForeground;
    std::vector<SmartPtr<ImageInfo>> mStaticImages;     // drawn with the background
    std::vector<SmartPtr<ImageInfo>> mForegroundImages; // drawn in front of the item
    SmartPtr<ImageInfo> mShadowImage;
    SmartPtr<ImageInfo> mStreamImage; // played over a fill
    SmartPtr<ImageInfo> mKnobImage;   // played with the stream
    SmartPtr<ImageInfo> mPlatformImage;
    SmartPtr<ImageInfo> mPlatformLightImage;
    bool mShadowIsShadow; // draw the shadow picture in the shadow colour
    Image* mSplatImage;
    bool mStreamClipped;
    bool mStreamStopsEarly; // a condiment stream stops before the end of the fill
    SmartPtr<BubbleSystem> mBubbles;
    // The rule's ingredient goes into the item at the drop and fades in during the fill.
    bool mAddAtDrop;
    int mFadeStart; // fill tick at which the fade begins; a negative start counts back from the end

    // Machines this one draws with their background; they belong to the board.
    std::vector<FillingStation*> mDrawBackgroundStations;
    // Machines whose foreground this one draws (at most two); they belong to the board.
    std::vector<FillingStation*> mDrawForegroundStations;
    bool mForegroundDrawnByOther; // another machine draws this one's foreground

    // The look (FillingStationDrawing.cpp, FillPictures.cpp). Pictures by role: mStaticImages
    // the background, mForegroundImages the front (the first is a fries or cereal machine's
    // basket or chute), mPlatformImage the body (cel 0; 1 and 2 the speedy look),
    // mPlatformLightImage the fill indicator (cels 0-2 filling, 3 done), mStreamImage and
    // mKnobImage the animations over a fill; mHiliteForeground draws those two again when lit.
    struct SideInfo {
        float mX = 0.0f, mY = 0.0f; // board pixels
        float mVelY = 0.0f;
        int mCel = 0;
        int mJitterX = 0, mJitterY = 0;
        int mAge = 0;
    };

    void Draw(Graphics* g) override;
    void ElementDraw(Graphics* g) override;
    void DrawStaticBackground(Graphics* g) override;
    bool CreateOutline() override;
    TRect<int> ElementGetBounds() override;
    void SetMachineType(MachineType type) override;
    // The held item stands where the machine does.
    void SetPos(int x, int y) override;
    void DrawForegroundFill(Graphics* g);
    void DrawSides(Graphics* g);
    void UpdateSideInfo();
    void UpdateCerealFlakes();
    bool IsFilling() const;
    void DrawShake(Graphics* g);
    void DrawShakePre(Graphics* g);
    void DrawFloat(Graphics* g);
    void DrawIceCream(Graphics* g);
    void DrawFudge(Graphics* g);
    void DrawFudgeHotChocolate(Graphics* g);
    void DrawSoda(Graphics* g);
    void DrawLiquid(Graphics* g);
    void DrawItemSteam(Graphics* g);
    void DrawSideFill(Graphics* g);
    void DrawCereal(Graphics* g);
    void DrawSoup(Graphics* g);
    void DrawOther(Graphics* g);

    std::vector<SideInfo> mSideInfo; // the pieces in a fries machine's basket
    std::vector<SideInfo> mFallInfo; // pieces falling into the container, newest first
    bool mRedrawBackground = false;
    bool mDrawForeImages = true;
    bool mFillDrawn = false;
    int mHiliteLevel = 128;
    bool mShowBar = true;
    int mBarOffsetY = 10;

private:
    FillInfo& RuleFor(ItemType source);
    // The rule for the item, or null when the item only rests; false when the machine
    // refuses it. The item may be replaced by its combination with the rule's ingredient.
    bool LookUpRule(SmartPtr<Item>& item, bool test, FillInfo** rule);
    void StartFill(Item* item, FillInfo* rule);
    void UpdateFillSound();
    void UpdateNewItemFade();
    ItemType CurResultType() const;
    // The rule's result drawn at the held item's place: its picture's top-left corner.
    TPoint<int> ItemOrigin(ItemType type) const;
    void DrawStreams(Graphics* g, int time, int total);
};

} // namespace Tolo

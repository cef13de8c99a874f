// The animations of one customer kind (idle, happy, angry, order change, arrival and the
// first part of each anger cycle) and the rule that picks one from a customer's state.
#pragma once

#include <string>

namespace Tolo {

class AnimInfo;
class Customer;
class Graphics;
class Image;

class CustomerAnim {
public:
    // Kinds are portrait resource ids minus this; the dog of the dog-bag customer is kind 22.
    static constexpr int kFirstImageId = 311;
    static constexpr int kDogKind = 22;
    // Each anger cycle: the secondary animation for its first 100 ticks, then the angry one.
    static constexpr int kAngerCycle = 250;
    static constexpr int kSecondaryTicks = 100;

    explicit CustomerAnim(int imageId);
    CustomerAnim(const CustomerAnim&) = delete;
    CustomerAnim& operator=(const CustomerAnim&) = delete;
    virtual ~CustomerAnim();

    void Init(int imageId);
    void CalcAnim();
    void DeleteAnimInfo();
    void NullAnimInfo();

    // The customer's current cel from its picture, hilited while the customer is.
    void Draw(Graphics* g, Customer* customer, int x, int y);
    void DrawNormalFrame(Graphics* g, int x, int y);
    // What Draw shows: the animation chosen (null for the plain first cel) and its time.
    const AnimInfo* PickAnim(const Customer& customer, int* time) const;
    Image* GetImage() const;

    const char* GetAngryAnimDesc() const;
    const char* GetHappyAnimDesc() const;
    const char* GetIdleAnimDesc() const;
    // Null for every kind but the dog.
    const char* GetIntroAnimDesc() const;
    const char* GetAngryTransitionAnimDesc() const;
    const char* GetSecondaryAnimDesc() const;
    int GetAngryLeaveAnimFrame() const;
    void CalcOffset(int* x, int* y) const;

    int mKind = 0;
    AnimInfo* mIntroAnim = nullptr;
    AnimInfo* mHappyAnim = nullptr;
    AnimInfo* mAngryAnim = nullptr;
    AnimInfo* mIdleAnim = nullptr;
    AnimInfo* mAngryTransitionAnim = nullptr;
    AnimInfo* mSecondaryAnim = nullptr;
    int mOffsetX = 0;
    int mOffsetY = 0;
};

// Reads a cel list ("2,3,4:20": cels, each with an optional time in ticks) into a new
// AnimInfo owned by the caller. celBase is added to each cel, celOffset only to a cel that
// is not 0 after that. The image is not used.
AnimInfo* GetAnimInfoFromString(const std::string& text, int celBase, int celOffset, Image* image);
// Appends a cel list to an animation's frame map and per-frame delays as above.
void AppendCelList(AnimInfo& anim, const std::string& text, int celBase, int celOffset);

} // namespace Tolo

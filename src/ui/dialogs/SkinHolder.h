// One image or font of a dialog skin with the flag saying whether the skin owns it: an owned
// object is deleted when the holder is given another one and when the holder goes.
#pragma once

namespace Tolo {

template <class T>
class SkinHolder {
public:
    SkinHolder() = default;
    SkinHolder(const SkinHolder&) = delete;
    SkinHolder& operator=(const SkinHolder&) = delete;
    ~SkinHolder() { Set(nullptr, false); }

    // Handing back the object already held keeps it alive whatever the flags say: only a
    // different object replaces it.
    void Set(T* object, bool owned) {
        static_assert(sizeof(T) > 0, "the held type must be complete where it may be deleted");
        if (object != mObject && mOwned)
            delete mObject;
        mObject = object;
        mOwned = object != nullptr && owned;
    }

    T* Get() const { return mObject; }
    bool IsOwned() const { return mOwned; }
    operator T*() const { return mObject; }
    T* operator->() const { return mObject; }

    // Exchanges the held object and flag with no deletion, for lending another object briefly.
    void Swap(T*& object, bool& owned) {
        T* heldObject = mObject;
        const bool heldOwned = mOwned;
        mObject = object;
        mOwned = owned;
        object = heldObject;
        owned = heldOwned;
    }

private:
    T* mObject = nullptr;
    bool mOwned = false;
};

} // namespace Tolo

// Shared ownership for objects that carry no count of their own: RefCountWrap holds the
// object (deleting it when it owns it), SmartPtrWrap is the smart pointer to such a holder.
#pragma once

#include "core/SmartPtr.h"

namespace Tolo {

template <class T>
class RefCountWrap : public RefCount {
public:
    RefCountWrap(T* object, bool owns) : mObject(object), mOwns(owns) {}
    ~RefCountWrap() override {
        if (mOwns && mObject != nullptr)
            delete mObject;
    }
    RefCountWrap(const RefCountWrap&) = delete;
    RefCountWrap& operator=(const RefCountWrap&) = delete;

    T* mObject;
    bool mOwns;
};

template <class T>
class SmartPtrWrap {
public:
    SmartPtrWrap() = default;

    // Wrapping the object already wrapped keeps the wrapper and its ownership flag.
    void Assign(T* object, bool owns) {
        if (mWrap != nullptr && mWrap->mObject == object)
            return;
        mWrap = nullptr;
        if (object != nullptr)
            mWrap = new RefCountWrap<T>(object, owns);
    }

    T* Get() const { return mWrap != nullptr ? mWrap->mObject : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

    SmartPtr<RefCountWrap<T>> mWrap;
};

} // namespace Tolo

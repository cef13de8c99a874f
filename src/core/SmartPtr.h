// Smart pointers to RefCount objects: holding one keeps the object alive, and the last
// one to let go deletes it. Access through a pointer changes no count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/RefCount.h"

namespace Tolo {

template <class T>
class ConstSmartPtr {
public:
    ConstSmartPtr() = default;
    explicit ConstSmartPtr(T* p) : mPtr(p) { AddRef(mPtr); }
    ConstSmartPtr(const ConstSmartPtr& other) : mPtr(other.mPtr) { AddRef(mPtr); }
    ConstSmartPtr(ConstSmartPtr&& other) noexcept : mPtr(other.mPtr) { other.mPtr = nullptr; }
    ~ConstSmartPtr() {
        if (mPtr != nullptr)
            mPtr->Release();
    }

    // The new object gains its count before the old one loses its own, so an object
    // reachable only through the old one stays alive through the assignment.
    T* operator=(T* p) {
        if (p == mPtr)
            return p;
        AddRef(p);
        T* old = mPtr;
        mPtr = p;
        if (old != nullptr)
            old->Release();
        return p;
    }
    ConstSmartPtr& operator=(const ConstSmartPtr& other) {
        *this = other.mPtr;
        return *this;
    }
    ConstSmartPtr& operator=(ConstSmartPtr&& other) noexcept {
        if (this != &other) {
            T* old = mPtr;
            mPtr = other.mPtr;
            other.mPtr = nullptr;
            if (old != nullptr)
                old->Release();
        }
        return *this;
    }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    operator T*() const { return mPtr; }

    // Ordered by the address held, so smart pointers can key ordered maps.
    bool operator<(const ConstSmartPtr& other) const {
        return reinterpret_cast<std::uintptr_t>(mPtr) < reinterpret_cast<std::uintptr_t>(other.mPtr);
    }

protected:
    static void AddRef(T* p) {
        if (p != nullptr)
            InterlockedIncrement(&static_cast<RefCount*>(p)->mRefCount);
    }

    T* mPtr = nullptr;
};

template <class T>
class SmartPtr : public ConstSmartPtr<T> {
public:
    SmartPtr() = default;
    SmartPtr(T* p) : ConstSmartPtr<T>(p) {}
    SmartPtr(const SmartPtr& other) = default;
    SmartPtr(SmartPtr&& other) noexcept = default;
    // From a smart pointer to a derived class.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr(const SmartPtr<U>& other) : ConstSmartPtr<T>(other.get()) {}

    using ConstSmartPtr<T>::operator=;
    SmartPtr& operator=(const SmartPtr& other) {
        ConstSmartPtr<T>::operator=(other.get());
        return *this;
    }
    SmartPtr& operator=(SmartPtr&& other) noexcept {
        ConstSmartPtr<T>::operator=(std::move(other));
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr& operator=(const SmartPtr<U>& other) {
        ConstSmartPtr<T>::operator=(other.get());
        return *this;
    }
};

} // namespace Tolo

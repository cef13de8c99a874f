// One of the application's screen slots: typed for the code that uses the screen, held as
// the Widget it is so that all slots can be walked and cleared together.
#pragma once

namespace Tolo {

class Widget;

// Assigning and reading convert between T and Widget, so T must be complete where that is
// done; the slot itself may be declared with T only forward-declared.
template <class T>
class ScreenSlot {
public:
    ScreenSlot() = default;
    ScreenSlot(const ScreenSlot&) = delete;
    ScreenSlot& operator=(const ScreenSlot&) = delete;

    ScreenSlot& operator=(T* screen) {
        mWidget = screen;
        return *this;
    }
    T* get() const { return static_cast<T*>(mWidget); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    // Null while the slot is empty.
    Widget* mWidget = nullptr;
};

} // namespace Tolo

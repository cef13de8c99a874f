// The small interfaces through which controls report to their owners, always with the
// control's id first. Nothing is deleted through them and no control owns its listener.
#pragma once

#include <string>

#include "app/platform/KeyCodes.h"

namespace Tolo {

class ButtonListener {
public:
    virtual void ButtonPress(int) {}
    // By default the two-argument press forwards to the one-argument form, so a listener
    // overriding only ButtonPress(int) still hears presses reported with the extra argument.
    virtual void ButtonPress(int id, int) { ButtonPress(id); }
    virtual void ButtonDepress(int) {}
    virtual void ButtonDownTick(int) {}
    virtual void ButtonMouseEnter(int) {}
    virtual void ButtonMouseLeave(int) {}
    virtual void ButtonMouseMove(int, int, int) {}

protected:
    // A protected destructor makes deleting through a listener pointer fail to compile, so none of
    // these destructors needs to be virtual.
    ~ButtonListener() = default;
};

class DialogListener {
public:
    virtual void DialogButtonPress(int, int) {}
    virtual void DialogButtonDepress(int, int) {}

protected:
    ~DialogListener() = default;
};

class ScrollListener {
public:
    virtual void ScrollPosition(int, double) {}

protected:
    ~ScrollListener() = default;
};

class ListListener {
public:
    virtual void ListClicked(int, int, int) {}
    virtual void ListClosed(int) {}
    virtual void ListHiliteChanged(int, int, int) {}

protected:
    ~ListListener() = default;
};

class EditListener {
public:
    virtual void EditWidgetText(int, const std::string&) {}
    // Every Allow hook answers true by default, so an owner that overrides none of them lets every
    // key, character and text through.
    virtual bool AllowRawKey(int, KeyCode) { return true; }
    virtual bool AllowRawChar(int, char) { return true; }
    virtual bool AllowKey(int, KeyCode) { return true; }
    virtual bool AllowChar(int, char) { return true; }
    virtual bool AllowText(int, const std::string&) { return true; }

protected:
    ~EditListener() = default;
};

class CheckboxListener {
public:
    virtual void CheckboxChecked(int, bool) {}

protected:
    ~CheckboxListener() = default;
};

class SliderListener {
public:
    virtual void SliderVal(int, double) {}

protected:
    ~SliderListener() = default;
};

} // namespace Tolo

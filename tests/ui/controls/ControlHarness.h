// The headless harness for controls: the real application object on the scripted platform,
// its widget manager drawing into an 800x600 memory image; events go through the window
// dispatch and updates through UpdateFrame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../UiTestSupport.h"
#include "app/platform/WinEvent.h"
#include "graphics/MemoryImage.h"
#include "ui/widgets/Listeners.h"

namespace Tolo {
namespace test {

// An image whose pixel words (0xAARRGGBB) come from word(x, y).
inline std::unique_ptr<MemoryImage> Painted(int w, int h, const std::function<std::uint32_t(int, int)>& word) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(w, h);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[y * w + x] = word(x, y);
    // The words were written straight through GetBits, so the image is told once the loop is done.
    image->BitsChanged();
    return image;
}

// A solid image of one colour.
inline std::unique_ptr<MemoryImage> Solid(int w, int h, const Color& color) {
    // Capturing the colour by reference is enough because Painted calls the function only before
    // it returns; the word is ToInt's value reinterpreted as 0xAARRGGBB.
    return Painted(w, h, [&](int, int) { return static_cast<std::uint32_t>(color.ToInt()); });
}

// Prints every listener call with its arguments.
class PrintingListener : public ButtonListener,
                         public ScrollListener,
                         public CheckboxListener,
                         public SliderListener,
                         public ListListener {
public:
    void ButtonPress(int id, int count) override { Add("Press", id, count); }
    void ButtonDepress(int id) override { Add("Depress", id); }
    void ButtonDownTick(int id) override { Add("Tick", id); }
    void ButtonMouseEnter(int id) override { Add("Enter", id); }
    void ButtonMouseLeave(int id) override { Add("Leave", id); }
    void ButtonMouseMove(int id, int x, int y) override { Add("Move", id, x, y); }
    void CheckboxChecked(int id, bool checked) override { Add("Checked", id, checked ? 1 : 0); }
    // Doubles go through a stream, so they print at default precision, for example
    // SliderVal(2,0.5).
    void SliderVal(int id, double value) override {
        std::ostringstream out;
        out << "SliderVal(" << id << "," << value << ")";
        mCalls.push_back(out.str());
    }
    void ScrollPosition(int id, double value) override {
        std::ostringstream out;
        out << "Scroll(" << id << "," << value << ")";
        mCalls.push_back(out.str());
    }

    void ListClicked(int id, int line, int count) override { Add("Clicked", id, line, count); }
    void ListClosed(int id) override { Add("Closed", id); }
    void ListHiliteChanged(int id, int oldLine, int newLine) override { Add("Hilite", id, oldLine, newLine); }

    // Swapping with an empty vector returns every call since the last Take and leaves the log
    // empty, so each test step sees only its own calls.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(mCalls);
        return out;
    }

private:
    // -9999 marks an absent argument: Add("Move", 3, 5, 6) gives "Move(3,5,6)" and Add("Tick", 7)
    // gives "Tick(7)". A real argument equal to -9999 would be dropped.
    void Add(const std::string& name, int a, int b = -9999, int c = -9999) {
        std::string s = name + "(" + std::to_string(a);
        if (b != -9999)
            s += "," + std::to_string(b);
        if (c != -9999)
            s += "," + std::to_string(c);
        mCalls.push_back(s + ")");
    }
    std::vector<std::string> mCalls;
};

class ControlHarness : public ::testing::Test {
protected:
    // The factory is installed before MakeApp and cleared only after the app is reset in TearDown,
    // so it spans the app's whole life. The screen image is attached before Resize gives the
    // manager its 800x600 area.
    void SetUp() override {
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = MakeApp();
        mManager = mApp->mWidgetManager;
        mManager->mHasFocus = true;
        mScreen.Create(800, 600);
        mManager->mScreenImage = &mScreen;
        mManager->Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
    }
    // Widgets leave the manager while mOwned still holds them, and the screen pointer is cleared
    // while mScreen still exists.
    void TearDown() override {
        mManager->RemoveAllWidgets(false, true);
        mManager->mScreenImage = nullptr;
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    // The application the harness runs; a fixture may make a subclass.
    virtual std::unique_ptr<ToloAppBase> MakeApp() { return std::make_unique<ToloAppBase>(); }

    // mOwned owns the widget and the manager only gets the pointer. It returns the same typed
    // pointer, so tests can set fields of the subclass.
    template <class T>
    T* Place(T* button, int x, int y, int w, int h) {
        mOwned.emplace_back(button);
        button->Resize(x, y, w, h);
        mManager->AddWidget(button);
        return button;
    }
    // Deferred messages are processed at once, so listener calls arrive before Dispatch returns.
    void Dispatch(WinEventType type, int x, int y) {
        mApp->HandleWinEvent(type, 0, x, y, nullptr);
        mApp->ProcessDeferredMessages(false);
    }
    void Frame() {
        mManager->UpdateFrame();
        mManager->DrawScreen();
    }
    // The screen pixel as "r,g,b".
    std::string At(int x, int y) {
        // Pixels are indexed row by row with a fixed width of 800, and alpha is dropped:
        // 0xFF0000FF gives "0,0,255".
        const std::uint32_t p = mScreen.GetBits()[y * 800 + x];
        std::ostringstream out;
        out << ((p >> 16) & 0xFF) << "," << ((p >> 8) & 0xFF) << "," << (p & 0xFF);
        return out.str();
    }

    // Image draws blend even opaque pixels, which may leave a channel one short of full.
    ::testing::AssertionResult Near(int x, int y, const std::string& expected) {
        // Each channel may differ by one, so "254,0,0" passes for "255,0,0". The failure message
        // shows the actual colour.
        const std::uint32_t p = mScreen.GetBits()[y * 800 + x];
        int want[3];
        std::sscanf(expected.c_str(), "%d,%d,%d", &want[0], &want[1], &want[2]);
        const int got[3] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 1)
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << At(x, y);
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<ToloAppBase> mApp;
    // Borrowed from mApp and valid only while mApp lives.
    WidgetManager* mManager = nullptr;
    MemoryImage mScreen;
    PrintingListener mListener;
    std::vector<std::unique_ptr<Widget>> mOwned;
};

} // namespace test
} // namespace Tolo

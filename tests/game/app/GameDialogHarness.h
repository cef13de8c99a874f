// The game's dialogs on the real MyApp and widget manager, drawn into an 800x600 memory
// screen: the game's skin is installed over images made in code, each of one colour (or
// one grey per cel), and its fonts are the fixed-advance block font, so rectangles and
// pixels can be worked out by hand. A scratch profile folder and a string table of the
// rows a test gives are set up around each test.
#pragma once

#include "../../ui/controls/ControlHarness.h"
#include "../../ui/TestFonts.h"
#include "app/audio/MusicInterface.h"
#include "app/platform/Platform.h"
#include "core/Localizer.h"
#include "core/MTRand.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/app/MyDialogSkin.h"
#include "game/items/StringLookups.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "ui/profiles/Profile.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {
namespace test {

// Colours of the skin's test images, apart from each other and from the dialog texts.
const Color kBackColor(40, 40, 90);
const Color kButtonNormal(0, 0, 200);
const Color kButtonOver(0, 200, 0);
const Color kButtonDown(200, 0, 0);
const Color kRoboLeft(0, 160, 160);
const Color kRoboRight(160, 160, 0);
const Color kFrameColor(120, 60, 0);

// Every character advances 12 pixels: told apart from the block font by the widths it gives.
class WideBlockFont : public BlockFont {
public:
    int StringWidth(const std::string& text) override { return 12 * static_cast<int>(text.size()); }
    Font* Duplicate() override { return new WideBlockFont(*this); }
};

// A vertical strip of cels, cel n filled with grey 10 + n.
inline std::unique_ptr<MemoryImage> GreyCels(int cels, int width, int height) {
    auto image = Painted(width, height * cels, [&](int, int y) {
        const std::uint32_t grey = 10 + static_cast<std::uint32_t>(y / height);
        return 0xFF000000u | grey * 0x010101u;
    });
    image->mCelRows = cels;
    return image;
}

inline std::unique_ptr<MemoryImage> Cels(int cels, const std::vector<Color>& colors, int width, int height) {
    auto image = Painted(width, height * cels, [&](int, int y) {
        return static_cast<std::uint32_t>(colors[static_cast<size_t>(y / height) % colors.size()].ToInt());
    });
    image->mCelRows = cels;
    return image;
}

class GameDialogHarness : public ControlHarness {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolo-gamedlg-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern + "/";
        mSavedProfileDir = Profile::mProfileDir;
        Profile::mProfileDir = mFolder + "users/";
        std::filesystem::create_directories(Profile::mProfileDir);
        mSavedMaxChars = Profile::mMaxChars;
        Profile::mMaxChars = 30;
        ControlHarness::SetUp();
        mApp->mWidth = 800;
        mApp->mHeight = 600;
        mApp->mHasFocus = true;
        // The scripted platform has no music device; the silent interface stands in for it.
        if (mApp->mMusicInterface == nullptr)
            mApp->mMusicInterface = new MusicInterface();

        mImages.push_back(Solid(30, 30, kBackColor));
        IMAGE_DIALOG_BACK = mImages.back().get();
        mImages.push_back(Cels(3, {kButtonNormal, kButtonOver, kButtonDown}, 100, 30));
        IMAGE_DIALOG_BUTTON = mImages.back().get();
        IMAGE_DIALOG_BUTTON_LEFT = mImages.back().get();
        IMAGE_DIALOG_BUTTON_RIGHT = mImages.back().get();
        mImages.push_back(Solid(30, 6, Color(90, 90, 90)));
        IMAGE_SLIDER_BAR = mImages.back().get();
        mImages.push_back(Solid(16, 16, Color(200, 200, 200)));
        IMAGE_SLIDER = mImages.back().get();
        mImages.push_back(GreyCels(2, 20, 20));
        IMAGE_CHECKBOX = mImages.back().get();
        mImages.push_back(GreyCels(2, 24, 24));
        IMAGE_JUKEBUTTON = mImages.back().get();
        mImages.push_back(Solid(30, 30, kFrameColor));
        IMAGE_DIALOG_INNER_WINDOW = mImages.back().get();
        mImages.push_back(Solid(10, 12, kRoboLeft));
        IMAGE_DIALOG_ROBO_LEFT = mImages.back().get();
        mImages.push_back(Solid(14, 12, kRoboRight));
        IMAGE_DIALOG_ROBO_RIGHT = mImages.back().get();
        mImages.push_back(GreyCels(6, 8, 8));
        IMAGE_DIALOG_SPARKLE = mImages.back().get();
        mImages.push_back(Solid(10, 40, Color(70, 70, 70)));
        IMAGE_SCROLLBAR_BAR = mImages.back().get();
        mImages.push_back(Solid(24, 30, Color(150, 150, 150)));
        IMAGE_SCROLLBAR_THUMB = mImages.back().get();
        mImages.push_back(GreyCels(2, 12, 8));
        IMAGE_SCROLLBAR_UPARROW = mImages.back().get();
        mImages.push_back(GreyCels(2, 14, 10));
        IMAGE_SCROLLBAR_DOWNARROW = mImages.back().get();
        for (Font** font : {&FONT_LABEL, &FONT_TITLE, &FONT_SMALL})
            *font = &mFont;
        FONT_LABEL_SMALL = &mWideFont;
        SOUND_BUTTON_CLICK = 7;
        SOUND_POWERUP = 9;
        mSkin = new MyDialogSkin();
        DialogSkin::mDefSkin = mSkin;
    }

    void TearDown() override {
        // A test may have ended the application itself (see EndApplication).
        if (mApp != nullptr) {
            while (!mApp->mDialogMap.empty())
                mApp->KillDialog(mApp->mDialogMap.begin()->first);
            mApp->ProcessSafeDeleteList();
        }
        DialogSkin::mDefSkin = nullptr;
        for (Image** image :
             {&IMAGE_DIALOG_BACK, &IMAGE_DIALOG_BUTTON, &IMAGE_DIALOG_BUTTON_LEFT, &IMAGE_DIALOG_BUTTON_RIGHT,
              &IMAGE_SLIDER_BAR, &IMAGE_SLIDER, &IMAGE_CHECKBOX, &IMAGE_JUKEBUTTON, &IMAGE_DIALOG_INNER_WINDOW,
              &IMAGE_DIALOG_ROBO_LEFT, &IMAGE_DIALOG_ROBO_RIGHT, &IMAGE_DIALOG_SPARKLE, &IMAGE_SCROLLBAR_BAR,
              &IMAGE_SCROLLBAR_THUMB, &IMAGE_SCROLLBAR_UPARROW, &IMAGE_SCROLLBAR_DOWNARROW})
            *image = nullptr;
        for (Font** font : {&FONT_LABEL, &FONT_TITLE, &FONT_SMALL, &FONT_LABEL_SMALL})
            *font = nullptr;
        gMacBuild = 0;
        gLocalize = false;
        // The images are known to the application, so they go first.
        mImages.clear();
        if (mApp != nullptr)
            ControlHarness::TearDown();
        else
            ToloAppBase::SetPlatformFactory(nullptr);
        gLocalizer.Clear();
        Profile::mProfileDir = mSavedProfileDir;
        Profile::mMaxChars = mSavedMaxChars;
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    std::unique_ptr<ToloAppBase> MakeApp() override { return std::make_unique<MyApp>(); }
    // Destroys the application as the program's end does, whatever is still open.
    void EndApplication() {
        mImages.clear();
        mManager->mScreenImage = nullptr;
        mApp.reset();
        mManager = nullptr;
    }
    MyApp* App() { return static_cast<MyApp*>(mApp.get()); }

    // Rows of the string table (id -> text, and attributes such as arrowReach="30"); the
    // ids between hold empty strings.
    void LoadStrings(const std::map<int, std::pair<std::string, std::string>>& rows) {
        const std::string path = mFolder + "strings.xml";
        std::ofstream out(path, std::ios::binary);
        const int count = rows.empty() ? 0 : rows.rbegin()->first + 1;
        for (int id = 0; id < count; ++id) {
            const auto row = rows.find(id);
            if (row == rows.end())
                out << "<String id=\"S" << id << "\"></String>\n";
            else
                out << "<String id=\"S" << id << "\" " << row->second.second << ">"
                    << XMLEncodeString(row->second.first) << "</String>\n";
        }
        out.close();
        ASSERT_TRUE(StrLoadData(path));
    }

    void DrawAll() {
        mScreen.Clear();
        Graphics g(&mScreen);
        mManager->DrawWidgetsTo(&g);
    }
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            mManager->UpdateFrame();
    }
    // Lets every dialog finish scrolling in.
    void SettleScrolling() { Updates(200); }
    // A left click in the middle of a widget, given in window coordinates.
    void ClickAt(int x, int y) {
        mManager->MouseMove(x, y);
        mManager->MouseDown(x, y, 1);
        mManager->MouseUp(x, y, 1);
    }
    void ClickChild(Widget* parent, Widget* child) {
        ClickAt(parent->mX + child->mX + child->mWidth / 2, parent->mY + child->mY + child->mHeight / 2);
    }
    void Click(Widget* widget) { ClickAt(widget->mX + widget->mWidth / 2, widget->mY + widget->mHeight / 2); }

    std::string mFolder;
    std::string mSavedProfileDir;
    int mSavedMaxChars = 0;
    BlockFont mFont;
    WideBlockFont mWideFont;
    std::vector<std::unique_ptr<MemoryImage>> mImages;
    MyDialogSkin* mSkin = nullptr;
};

} // namespace test
} // namespace Tolo

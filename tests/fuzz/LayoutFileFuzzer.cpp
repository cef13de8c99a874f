// Runs the layout reader over arbitrary bytes on one board of a game application made once,
// then looks up the stations it names. The reader's working folder holds a belt path file,
// so inputs can get past the conveyor belt.
#include "GameFileFuzzSupport.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/Spline2.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/levels/LayoutParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// The application, its board and a working folder with "levels/belt.dat", for the process.
struct Kitchen {
    Kitchen() {
        std::error_code error;
        mFolder = std::filesystem::temp_directory_path(error) / "layout_file_fuzz";
        mFolder += std::to_string(getpid());
        std::filesystem::create_directories(mFolder / "levels", error);
        std::filesystem::current_path(mFolder, error);
        Tolo::Spline2 spline;
        for (int i = 0; i < 4; ++i)
            spline.AddPoint(100.0f * static_cast<float>(i), 30.0f * static_cast<float>(i % 2));
        spline.SavePoints("levels/belt.dat");

        Tolo::ToloAppBase::SetPlatformFactory(
            [](Tolo::ToloAppBase* app) -> Tolo::Platform* { return new Tolo::ScriptedPlatform(app); });
        mApp = std::make_unique<Tolo::MyApp>();
        Tolo::DialogSkin::mDefSkin = new Tolo::DialogSkin();
        mApp->mProfileMgr->mCurProfile = new Tolo::FrittoProfile();
        mBoard = std::make_unique<Tolo::Board>(mApp.get());
        Tolo::CommonInit();
    }
    ~Kitchen() {
        mBoard.reset();
        mApp.reset();
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }

    std::filesystem::path mFolder;
    std::unique_ptr<Tolo::MyApp> mApp;
    std::unique_ptr<Tolo::Board> mBoard;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Kitchen kitchen;
    static const Tolo::fuzz::ScratchFile file("layout.xml");
    Tolo::LayoutParser parser(kitchen.mBoard.get());
    // The first byte chooses an active list, so the inactive paths are reached too.
    parser.SetActiveId(size > 0 && (data[0] & 1) ? "b" : "");
    if (!parser.Parse(file.Write(data, size)))
        (void)parser.GetError();
    for (const char* id : {"a", "b", "cola1", "fries1", "_x", "vanilla", "hotfudge"})
        (void)parser.GetStationById(id);
    return 0;
}

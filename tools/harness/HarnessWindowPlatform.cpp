#include "HarnessWindowPlatform.h"

#include "HarnessMusic.h"
#include "HarnessSound.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {
namespace Harness {

namespace {

constexpr char kRegistryFileName[] = "registry.bin";

} // namespace

HarnessWindowPlatform::HarnessWindowPlatform(ToloAppBase* app, std::string appDataFolder)
    : PlatformSDL(app), mAppDataFolder(std::move(appDataFolder)) {}

void HarnessWindowPlatform::AppInit() {
    // As the desktop platform starts, but the folders are the harness's: the resource folder
    // was set by the harness and stays.
    SDL_WM_SetCaption(mApp->mWindowTitle.c_str(), "");
    mApp->mActive = true;
    mApp->mHasFocus = true;
    mApp->mWidgetManager->mHasFocus = true;
    SetAppDataFolder(mAppDataFolder);
}

void HarnessWindowPlatform::OpenSettings() { RegistryFileOpen(mAppDataFolder + kRegistryFileName); }

MusicInterface* HarnessWindowPlatform::CreateMusicInterface() { return new HarnessMusicInterface(); }

SoundManager* HarnessWindowPlatform::CreateSoundManager() { return new HarnessSoundManager(); }

} // namespace Harness
} // namespace Tolo

// The game's application object as the harness runs it: after every update it takes the
// shots that are due, runs the script's due lines and ends the run when all is done.
#pragma once

#include "HarnessOptions.h"
#include "Json.h"

#include "game/app/MyApp.h"

#include <memory>
#include <string>

namespace Tolo {

class Board;

namespace Harness {

class FxScene;
class HarnessPlatform;
class HarnessSoundManager;
class PlayerServer;
class ScriptRunner;

class HarnessApp : public MyApp {
public:
    // script may be null.
    HarnessApp(const HarnessOptions& options, ScriptRunner* script);
    ~HarnessApp() override;

    void InitPropertiesHook() override;
    void InitHook() override;
    void UpdateFrames() override;
    // With --no-draw only a shot draws.
    bool DrawDirtyStuff() override;
    void ShutdownHook() override;
    // The C library's generator is seeded again here, with the scripted clock's start, so a
    // run in a window draws the same numbers as a scripted one (a demo does not hold them).
    void PreDisplayHook() override;

    // The scripted platform; only a --window run has another (and no script to use this).
    HarnessPlatform& GetPlatform();
    const HarnessOptions& GetOptions() const { return mOptions; }
    // Null in a --window run.
    HarnessPlatform* GetScriptedPlatform();
    // The sound card's record of plays; null before the sound manager is made.
    HarnessSoundManager* GetSounds();
    // The effects scene of a --fx run; null otherwise.
    FxScene* GetFxScene() { return mFxScene.get(); }
    // The state as the dump shows it.
    Json MakeDump();
    // The --autoserve player's record; null in other runs.
    PlayerServer* GetPlayer() { return mPlayer.get(); }
    // A path of the script's, from the folder the harness started in.
    std::string ResolvePath(const std::string& path) const;
    // Draws what is dirty and writes the screen as an opaque PNG.
    bool WriteShot(const std::string& path, std::string* error);

    // Set once the harness ended the run (and not the game itself).
    bool mRunEnded = false;
    // The run failed: a shot or the script's line did, or the run ended before the script.
    bool mRunFailed = false;
    std::string mFailure;
    // The dump taken as the run ended.
    Json mFinalDump;
    // The update in which the loading thread was started; -1 before.
    int mLoadingThreadStartedAt = -1;

private:
    void AfterUpdate();
    void EndRun();
    // --level: the player's play level shown on a board after its Reset.
    void StartLevel();
    // The strings, items, item trees, menu catalogue and level lists a board needs, read as
    // the game's start-up reads them; false with the failing reader's text.
    bool LoadLevelData(std::string* error);
    // The run's own scene replaces the game's screens: the loading screen goes and what the
    // loading thread loads is loaded at once; false after a resource error.
    bool ReplaceLoadingScreen();

    const HarnessOptions& mOptions;
    ScriptRunner* mScript;
    int mLastShotTick = 0;
    std::unique_ptr<FxScene> mFxScene;
    std::unique_ptr<PlayerServer> mPlayer;
    bool mLoadedLevelData = false;
    bool mDrawingShot = false;
};

} // namespace Harness
} // namespace Tolo

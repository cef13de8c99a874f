// Demos under the harness: it records and replays through the application's own demo
// machinery, marks where the recorded run ended, and keeps its own reads out of the stream.
#pragma once

#include <string>

namespace Tolo {

class ToloAppBase;

namespace Harness {

// The demo to record or replay, set before Init reads the command line (which stays empty).
void SetUpDemo(ToloAppBase& app, const std::string& record, const std::string& replay);

// Whether the demo file can be replayed at all; false with the text the game would show.
bool CheckDemoFile(const std::string& path, std::string* error);

// As the run shuts down: a recording notes that the run ended here; a replay checks that its
// demo holds that note at the same place. False with a text when the replay ran out of demo
// or it belongs to another run.
bool MarkRunEnd(ToloAppBase& app, std::string* error);

// Whether a replay has come to where its recording ended: past the recorded last update, or
// at it with the run's end next in the demo (and not input that ends the game by itself).
bool ReplayReachedRunEnd(ToloAppBase& app);

// While it lives, the harness's own file reads (the dump of the player's file on disk) neither
// go into a recording nor take a replay's recorded results.
class DemoBypass {
public:
    explicit DemoBypass(ToloAppBase* app);
    ~DemoBypass();
    DemoBypass(const DemoBypass&) = delete;
    DemoBypass& operator=(const DemoBypass&) = delete;

private:
    ToloAppBase* mApp;
    bool mRecording = false;
    bool mPlaying = false;
};

} // namespace Harness
} // namespace Tolo

// The whole run as the program's entry drives it, with the game's side reduced to what the
// framework relies on: a loading screen that starts the loading thread itself after its logo
// phase, follows the progress and quits once everything is loaded.
#include "AppTestSupport.h"

#include "app/RunApplication.h"

#include <vector>

using namespace Tolo;
using namespace Tolo::testing;

namespace {

constexpr int kLogoUpdates = 5;
constexpr int kLoadingTasks = 40;

} // namespace

TEST_F(AppTest, ProgramRunsFromLoadingScreenToShutdown) {
    TestGameApp& app = MakeApp();
    // The loading screen starts the thread, not Start.
    app.mAutoStartLoadingThread = false;
    app.mLoadingProc = [](TestGameApp& self) {
        self.mNumLoadingThreadTasks = kLoadingTasks;
        for (int i = 0; i < kLoadingTasks && !self.mShutdown; ++i)
            ++self.mCompletedLoadingThreadTasks;
    };
    std::vector<double> progress;
    int updates = 0;
    app.mUpdateHook = [&](TestGameApp& self) {
        ++updates;
        if (updates == kLogoUpdates)
            self.StartLoadingThread();
        progress.push_back(self.GetLoadingThreadProgress());
        if (self.mLoaded)
            self.Shutdown();
    };

    RunApplication(app);

    EXPECT_TRUE(app.mShutdown);
    EXPECT_EQ(app.mShutdownHookRuns, 1);
    EXPECT_EQ(app.mLoadingCompletedCalls, 1);
    EXPECT_EQ(app.mLoadingThreadHandle, nullptr);
    EXPECT_EQ(app.mCursorThreadHandle, nullptr);
    ASSERT_GE(progress.size(), static_cast<size_t>(kLogoUpdates));
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 1.0);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]) << "update " << i;
    // Settings go back once from Shutdown and once from the end of Start, after the join.
    EXPECT_EQ(app.mSettingsWrites, 2);
    EXPECT_TRUE(app.mLoadingDoneAtWrite);
    EXPECT_TRUE(Platform().mMessageBoxes.empty());
}

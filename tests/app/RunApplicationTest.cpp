// Running out of memory during a run ends it as every fatal error does: the fatal-error box,
// then the fatal exit status, never an abort.
#include "AppTestSupport.h"

#include "app/RunApplication.h"

#include <new>

using namespace Tolo;
using namespace Tolo::testing;

namespace {

// Memory runs out in the start's hook (where the game reads its players' files) or in the
// first frame's update.
class HungryApp : public TestGameApp {
public:
    explicit HungryApp(bool inInit) : mInInit(inInit) {
        mUpdateHook = [](TestGameApp&) { throw std::bad_alloc(); };
    }
    void InitHook() override {
        TestGameApp::InitHook();
        if (mInInit)
            throw std::bad_alloc();
    }

private:
    bool mInInit;
};

} // namespace

using RunApplicationDeathTest = AppTest;

TEST_F(RunApplicationDeathTest, RunningOutOfMemoryEndsThroughTheFatalErrorBoxWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool inInit : {true, false}) {
        SCOPED_TRACE(inInit ? "in the start's hook" : "in a frame's update");
        EXPECT_EXIT(
            {
                HungryApp app(inInit);
                RunApplication(app);
            },
            ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode),
            "Fatal error: out of memory.*FATAL ERROR\\] The game ran out of memory and has to stop\\.");
    }
}

// Threads through the platform: start, wait, thread ids, and the null handle.
#include "PlatformTestSupport.h"

#include <atomic>

namespace Tolo::PlatformTest {
namespace {

using PlatformSDLThreadTest = SDLPlatformFixture;

// mRuns is atomic because the started thread writes it while the test thread reads it. mThreadId
// is read only after WaitForThread has returned.
struct Work {
    PlatformSDL* mPlatform = nullptr;
    std::atomic<int> mRuns{0};
    unsigned mThreadId = 0;
};

unsigned RecordThread(void* arg) {
    Work* work = static_cast<Work*>(arg);
    work->mThreadId = work->mPlatform->GetCurrentThreadId();
    ++work->mRuns;
    return 7;
}

TEST_F(PlatformSDLThreadTest, StartedThreadRunsOnItsOwnThreadAndIsWaitedFor) {
    Work work;
    work.mPlatform = mPlatform;
    HTHREAD_* thread = mPlatform->BeginThread(&RecordThread, &work);
    ASSERT_NE(thread, nullptr);
    mPlatform->WaitForThread(thread);
    EXPECT_EQ(work.mRuns, 1);
    EXPECT_NE(work.mThreadId, 0u);
    // A thread id that differs from the test thread's shows the procedure ran on a thread of its
    // own.
    EXPECT_NE(work.mThreadId, mPlatform->GetCurrentThreadId());
}

// Every thread has its own Work, so the counts cannot mix. All threads start before any wait, so
// they may run at the same time.
TEST_F(PlatformSDLThreadTest, SeveralThreadsEachRunOnce) {
    Work work[4];
    HTHREAD_* threads[4];
    for (int i = 0; i < 4; ++i) {
        work[i].mPlatform = mPlatform;
        threads[i] = mPlatform->BeginThread(&RecordThread, &work[i]);
        ASSERT_NE(threads[i], nullptr);
    }
    for (HTHREAD_* thread : threads)
        mPlatform->WaitForThread(thread);
    for (const Work& w : work)
        EXPECT_EQ(w.mRuns, 1);
}

TEST_F(PlatformSDLThreadTest, NoProcedureMeansNoThreadAndANullHandleIsNotWaitedFor) {
    EXPECT_EQ(mPlatform->BeginThread(nullptr, nullptr), nullptr);
    // A null handle is expected to return at once, without a crash.
    mPlatform->WaitForThread(nullptr);
}

} // namespace
} // namespace Tolo::PlatformTest

/*
 * Exercises intrusive reference counting. Objects derived from RefCount carry their own count, and
 * SmartPtr raises it on each copy or assignment and deletes the object when the last holder lets
 * go. SmartPtrWrap shares an uncounted object through a RefCountWrap whose ownership flag decides
 * whether the object dies with it. VectorSet is tested as a vector that refuses duplicates on
 * insert and erases by moving its last element into the gap.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "core/SmartPtrWrap.h"
#include "core/VectorSet.h"

using namespace Tolo;

namespace {

// Counts destructions so a test can see an object die exactly once.
struct Tracked : RefCount {
    // Each destruction bumps the counter behind mDeaths, so several objects can share one tally.
    explicit Tracked(int* deaths) : mDeaths(deaths) {}
    ~Tracked() override { ++*mDeaths; }
    int* mDeaths;
    SmartPtr<Tracked> mChild;
};

struct Derived : Tracked {
    using Tracked::Tracked;
};

// Has no count of its own, so the wrapper tests can share it only through SmartPtrWrap.
struct Plain {
    explicit Plain(int* deaths) : mDeaths(deaths) {}
    virtual ~Plain() { ++*mDeaths; }
    int* mDeaths;
};

} // namespace

TEST(RefCountTest, NewObjectStartsAtZeroAndCopiesStartUnowned) {
    int deaths = 0;
    Tracked a(&deaths);
    EXPECT_EQ(a.GetRefCount(), 0);
    {
        SmartPtr<Tracked> p(new Tracked(&deaths));
        SmartPtr<Tracked> q = p;
        EXPECT_EQ(p->GetRefCount(), 2);
        // Copying the object itself must not copy its count: the copy starts at zero and, being on
        // the stack, dies at the brace with no pointer involved.
        Tracked copy(*p);
        EXPECT_EQ(copy.GetRefCount(), 0);
    }
    EXPECT_EQ(deaths, 2); // the copy and the shared object
}

TEST(RefCountTest, LastPointerDeletesExactlyOnce) {
    int deaths = 0;
    {
        SmartPtr<Tracked> a(new Tracked(&deaths));
        {
            SmartPtr<Tracked> b(a);
            SmartPtr<Tracked> c;
            c = b;
            EXPECT_EQ(a->GetRefCount(), 3);
        }
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(a->GetRefCount(), 1);
        SmartPtr<Tracked> empty; // dropping a null pointer does nothing
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountTest, AssigningTheHeldObjectChangesNothing) {
    int deaths = 0;
    SmartPtr<Tracked> a(new Tracked(&deaths));
    Tracked* raw = a;
    // Assigning the raw pointer already held, and then the same or an equal smart pointer, must
    // neither release nor double count; only b adds a holder, hence 2 below.
    EXPECT_EQ(a = raw, raw);
    SmartPtr<Tracked>& same = a;
    a = same;
    SmartPtr<Tracked> b(a);
    a = b;
    EXPECT_EQ(raw->GetRefCount(), 2);
    EXPECT_EQ(deaths, 0);
}

TEST(RefCountTest, AssignmentKeepsAnObjectOnlyTheOldOneReferenced) {
    int deaths = 0;
    SmartPtr<Tracked> p(new Tracked(&deaths));
    p->mChild = new Tracked(&deaths);
    // The child's only owner is the parent, which this assignment releases.
    p = p->mChild.get();
    // The parent is gone, yet p still holds the child with count 1, so the new object is acquired
    // before the old one is released.
    EXPECT_EQ(deaths, 1);
    ASSERT_NE(p.get(), nullptr);
    EXPECT_EQ(p->GetRefCount(), 1);
    p = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(RefCountTest, MovesAndDerivedConversionsKeepCountsRight) {
    int deaths = 0;
    SmartPtr<Derived> d(new Derived(&deaths));
    SmartPtr<Tracked> base(d);
    EXPECT_EQ(d->GetRefCount(), 2);
    SmartPtr<Tracked> moved(std::move(base));
    EXPECT_EQ(moved->GetRefCount(), 2);
    std::vector<SmartPtr<Tracked>> many(100, moved); // reallocation moves or copies
    many.resize(1000);
    // 102 holders: d, moved and the 100 copies; the 900 added elements are empty, and base gave up
    // its hold when moved from.
    EXPECT_EQ(d->GetRefCount(), 102);
    many.clear();
    moved = SmartPtr<Tracked>();
    d = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountTest, PointersOrderByAddress) {
    int deaths = 0;
    Tracked objs[2] = {Tracked(&deaths), Tracked(&deaths)};
    // Objects that never reach a smart pointer are not deleted by one; hold them with
    // a count raised by hand so the pointers below never free stack memory.
    objs[0].mRefCount = objs[1].mRefCount = 100;
    SmartPtr<Tracked> lo(&objs[0]), hi(&objs[1]), none;
    EXPECT_TRUE(lo < hi);
    EXPECT_FALSE(hi < lo);
    EXPECT_TRUE(none < lo);
    EXPECT_FALSE(lo < lo);
}

TEST(RefCountTest, CountsStayExactUnderTwoThreads) {
    int deaths = 0;
    SmartPtr<Tracked> shared(new Tracked(&deaths));
    auto churn = [&shared] {
        for (int i = 0; i < 20000; ++i) {
            SmartPtr<Tracked> copy(shared);
            SmartPtr<Tracked> other;
            other = copy;
        }
    };
    std::thread t1(churn), t2(churn);
    t1.join();
    t2.join();
    // Each thread makes and drops two holds 20000 times; ending at 1 shows no increment or
    // decrement was lost between the threads.
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(SmartPtrWrapTest, AssignKeepsOrReplacesTheWrapper) {
    int deaths = 0;
    Plain* image = new Plain(&deaths);
    SmartPtrWrap<Plain> a;
    a.Assign(image, true);
    RefCountWrap<Plain>* wrapper = a.mWrap;
    a.Assign(image, false); // same image: wrapper and its ownership flag stay
    EXPECT_EQ(a.mWrap.get(), wrapper);
    EXPECT_TRUE(a.mWrap->mOwns);
    EXPECT_EQ(wrapper->GetRefCount(), 1);

    a.Assign(nullptr, true);
    EXPECT_EQ(a.mWrap.get(), nullptr);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(deaths, 1); // the owning wrapper took its image with it
}

TEST(SmartPtrWrapTest, OwnerDeletesWithTheLastSharerNonOwnerNever) {
    int deaths = 0;
    {
        SmartPtrWrap<Plain> a;
        a.Assign(new Plain(&deaths), true);
        {
            SmartPtrWrap<Plain> b(a);
            EXPECT_EQ(b.Get(), a.Get());
            EXPECT_EQ(a.mWrap->GetRefCount(), 2);
        }
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);

    Plain kept(&deaths);
    {
        SmartPtrWrap<Plain> c;
        // Not owned: neither c nor its copy d deletes kept, so the tally stays at 1 until kept
        // leaves scope.
        c.Assign(&kept, false);
        SmartPtrWrap<Plain> d(c);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(VectorSetTest, EraseMovesTheLastIntoTheHole) {
    struct Case {
        std::vector<int> start;
        int erase;
        bool result;
        std::vector<int> after;
    };
    // Erasing 2 from {1, 2, 3, 4} moves the last value, 4, into index 1, giving {1, 4, 3}; erasing
    // the last value just shrinks the vector.
    const Case cases[] = {
        {{1, 2, 3, 4}, 2, true, {1, 4, 3}},
        {{1, 2, 3, 4}, 4, true, {1, 2, 3}},
        {{1, 2, 3, 4}, 1, true, {4, 2, 3}},
        {{1, 2, 3, 4}, 7, false, {1, 2, 3, 4}},
        {{}, 1, false, {}},
        {{5, 5}, 5, true, {5}}, // duplicates from the vector constructor stay until erased
    };
    for (const Case& c : cases) {
        VectorSet<int> set(c.start);
        EXPECT_EQ(set.Erase(c.erase), c.result) << c.erase;
        EXPECT_EQ(static_cast<std::vector<int>&>(set), c.after) << c.erase;
    }
}

TEST(VectorSetTest, InsertRefusesPresentValues) {
    VectorSet<int> set;
    EXPECT_TRUE(set.Insert(3));
    EXPECT_TRUE(set.Insert(1));
    EXPECT_FALSE(set.Insert(3));
    EXPECT_EQ(static_cast<std::vector<int>&>(set), (std::vector<int>{3, 1}));
    EXPECT_TRUE(set.Contains(1));
    EXPECT_FALSE(set.Contains(2));
}

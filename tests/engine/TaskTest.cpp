#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace fm {
namespace {

struct TaskFixture : ::testing::Test {
    App app{App::Options{}};
    std::vector<std::string> journal;
    void Frame() { app.RunFrame(1.0f / 60.0f); }
};

Task<int> AddLater(int a, int b) {
    co_await NextFrame{};
    co_return a + b;
}

TEST_F(TaskFixture, SpawnRunsAtOnceUntilTheFirstSuspension) {
    app.GetScheduler().Spawn([](std::vector<std::string>& j) -> Task<void> {
        j.push_back("before");
        co_await NextFrame{};
        j.push_back("after");
    }(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(app.GetScheduler().SpawnedCount(), 0u);
}

TEST_F(TaskFixture, NextFrameNeverResumesInTheFrameThatAskedForIt) {
    // A task that waits for the next frame from inside a behaviour step resumes one frame later.
    struct Waiter : Behaviour {
        std::vector<uint64_t>* frames;
        bool started = false;
        void Update(float) override {
            if (started) return;
            started = true;
            App::Current().GetScheduler().Spawn([](std::vector<uint64_t>* f) -> Task<void> {
                f->push_back(App::Current().FrameCount());
                co_await NextFrame{};
                f->push_back(App::Current().FrameCount());
                co_await NextFrame{};
                f->push_back(App::Current().FrameCount());
            }(frames));
        }
    };
    std::vector<uint64_t> frames;
    app.GetScene().CreateObject("w")->AddBehaviour<Waiter>()->frames = &frames;
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(TaskFixture, AwaitedTasksReturnValuesInOrder) {
    int result = 0;
    app.GetScheduler().Spawn([](int& out) -> Task<void> {
        int a = co_await AddLater(1, 2);
        int b = co_await AddLater(a, 10);
        out = b;
    }(result));
    Frame();
    EXPECT_EQ(result, 0);
    Frame();
    EXPECT_EQ(result, 13);
}

TEST_F(TaskFixture, WaitSecondsCountsFrameTime) {
    bool done = false;
    app.GetScheduler().Spawn([](bool& d) -> Task<void> {
        co_await WaitSeconds{0.5};
        d = true;
    }(done));
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_FALSE(done);
    Frame();  // 30 frames of 1/60 s
    EXPECT_TRUE(done);
}

TEST_F(TaskFixture, WaitUntilAndAsyncValueResumeAfterTheirCondition) {
    bool flag = false;
    AsyncValue<std::string> value;
    app.GetScheduler().Spawn([](bool& f, AsyncValue<std::string> v, std::vector<std::string>& j) -> Task<void> {
        co_await WaitUntil([&f] { return f; });
        j.push_back("flag");
        j.push_back(co_await v);
    }(flag, value, journal));
    Frame();
    EXPECT_TRUE(journal.empty());
    flag = true;
    value.Set("value");  // set before anyone awaits: the await still yields to the next phase
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"flag"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"flag", "value"}));
}

// A predicate's captures must be freed exactly once: GCC 12 freed twice those of a lambda that outgrew
// std::function's inline space, or owned a string, when the awaiter was made inside the co_await.
TEST_F(TaskFixture, WaitUntilFreesACapturingPredicateOnce) {
    auto owned = std::make_shared<int>(0);
    for (bool holdsAtOnce : {false, true}) {
        SCOPED_TRACE(holdsAtOnce);
        bool flag = holdsAtOnce;
        int first = 1, second = 2;
        journal.clear();
        app.GetScheduler().Spawn([](bool& f, int& a, int& b, std::shared_ptr<int> p, std::vector<std::string>& j) -> Task<void> {
            co_await WaitUntil([&f, &a, &b] { return f && a + b == 3; });  // three references: on the heap
            j.push_back("references");
            auto ownsThings = [p, text = std::string(64, 'x'), &f] { return f && *p == 0 && text.size() == 64; };
            co_await WaitUntil(ownsThings);
            j.push_back("owned");
        }(flag, first, second, owned, journal));
        Frame();
        flag = true;
        Frame();
        Frame();
        EXPECT_EQ(journal, (std::vector<std::string>{"references", "owned"}));
        EXPECT_EQ(app.GetScheduler().SpawnedCount(), 0u);
        EXPECT_EQ(owned.use_count(), 1) << "the task's copies of the shared pointer are all gone, once each";
    }
}

// Written inline, a predicate that owns something does not compile (it would be freed twice).
template <class P>
concept WaitableInline = requires(P&& p) { WaitUntil(std::forward<P>(p)); };
static_assert(WaitableInline<decltype([] { return true; })>);
static_assert(!WaitableInline<decltype([s = std::string()] { return s.empty(); })>);
static_assert(WaitableInline<std::function<bool()>&>);

TEST_F(TaskFixture, AFailingTaskIsLoggedAndOthersGoOn) {
    Log::StartCapture();
    app.GetScheduler().Spawn([]() -> Task<void> {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }());
    bool other = false;
    app.GetScheduler().Spawn([](bool& o) -> Task<void> {
        co_await NextFrame{};
        co_await NextFrame{};
        o = true;
    }(other));
    Frame();
    Frame();
    auto lines = Log::StopCapture();
    EXPECT_TRUE(other);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "E task failed: boom");
}

TEST_F(TaskFixture, CancelAllEndsSuspendedTasksAndRunsTheirCleanup) {
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    bool cleaned = false;
    AsyncValue<int> never;
    app.GetScheduler().Spawn([](bool& c, AsyncValue<int> v) -> Task<void> {
        Guard g{&c};
        co_await v;
    }(cleaned, never));
    app.GetScheduler().CancelAll();
    EXPECT_TRUE(cleaned);
    never.Set(1);  // the waiter is gone; nothing must be resumed
    Frame();
    EXPECT_EQ(app.GetScheduler().SpawnedCount(), 0u);
}

TEST_F(TaskFixture, WorkerCompletionsRunOnTheMainThreadNextFrame) {
    std::vector<int> order;
    std::thread worker([this, &order] {
        for (int i = 0; i < 3; ++i) app.Completions().Post([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// A task started by an object belongs to it: once the object is destroyed, whatever the task waits on
// (a frame, time, a condition, a value delivered later, a task it awaits), nothing after that runs, and
// the destructors of its frames do.
struct Owner : Behaviour {
    std::vector<std::string>* journal = nullptr;
    AsyncValue<int> value;
    bool condition = false;

    Task<int> Inner() {
        int v = co_await value;
        journal->push_back("inner");
        co_return v;
    }
    Task<void> Outer() {
        struct Cleanup {
            std::vector<std::string>* j;
            ~Cleanup() { j->push_back("cleanup"); }
        } cleanup{journal};
        int v = co_await Inner();
        journal->push_back("outer " + std::to_string(v));
    }
    Task<void> Waits(int kind) {
        if (kind == 0) co_await NextFrame{};
        if (kind == 1) co_await WaitSeconds{0.5};
        if (kind == 2)
            co_await WaitUntil([this] {
                journal->push_back("predicate");
                return condition;
            });
        journal->push_back("resumed");
    }
};

TEST_F(TaskFixture, AnOwnersTasksAreDroppedWithItAndOthersGoOn) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        journal.clear();
        Owner* owner = app.GetScene().CreateObject("owner")->AddBehaviour<Owner>();
        owner->journal = &journal;
        owner->StartTask(owner->Waits(kind));
        app.GetScene().Destroy(owner->gameObject());
        for (int i = 0; i < 40; ++i) Frame();  // the owner's memory is gone after the first
        // The condition is looked at once as the task suspends, while its owner still lives; never after.
        EXPECT_EQ(journal, kind == 2 ? std::vector<std::string>{"predicate"} : std::vector<std::string>{});
    }

    // A chain of awaits on a value delivered after the owner went: the value arrives, nothing resumes.
    journal.clear();
    Owner* owner = app.GetScene().CreateObject("owner")->AddBehaviour<Owner>();
    owner->journal = &journal;
    AsyncValue<int> value = owner->value;
    owner->StartTask(owner->Outer());
    app.GetScheduler().Spawn([](std::vector<std::string>& j) -> Task<void> {
        co_await WaitSeconds{0.1};
        j.push_back("unowned");
    }(journal));
    app.GetScene().Destroy(owner->gameObject());
    Frame();
    value.Set(7);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"cleanup", "unowned"}));
    EXPECT_EQ(app.GetScheduler().SpawnedCount(), 0u);
}

TEST_F(TaskFixture, AnOwnedTaskRunsToItsEndWhileItsOwnerLives) {
    Owner* owner = app.GetScene().CreateObject("owner")->AddBehaviour<Owner>();
    owner->journal = &journal;
    owner->StartTask(owner->Outer());
    Frame();
    owner->value.Set(3);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner", "outer 3", "cleanup"}));
}

}  // namespace
}  // namespace fm

/*
 * Checks the life of pooled objects: Pop lends one out by template name, push takes it back, and
 * the pool keeps a limited number idle for each name. Pop is a coroutine, so the fixture's PopNow
 * spawns a task and steps frames until it answers. PoolRef and PoolRefList are tested alongside,
 * since they must notice when a loan ends although the object itself lives on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "data/AssetsLoader.h"
#include "data/ObjectPool.h"
#include "data/PoolRef.h"
#include "data/PoolRefList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace fm {
namespace {

struct PoolFixture : ::testing::Test {
    std::unique_ptr<App> app = test::MakeApp();
    ObjectPool* pool = ObjectPool::Instance();

    // Pops through a spawned task and steps frames until it has an answer.
    GameObject* PopNow(const std::string& name, GameObject* parent = nullptr, int* frames = nullptr) {
        GameObject* result = nullptr;
        // Null is a possible answer from Pop, so a separate flag tells when the task has finished.
        bool done = false;
        // The lambda captures nothing and gets everything as parameters. A coroutine copies its
        // parameters into its own frame, while captures would stay in the temporary lambda, which
        // is gone once this statement ends.
        app->GetScheduler().Spawn([](ObjectPool* p, std::string n, GameObject* par, GameObject*& out, bool& d) -> Task<void> {
            out = co_await p->Pop(n, par);
            d = true;
        }(pool, name, parent, result, done));
        int count = 0;
        // A spawned task runs at once up to its first wait, so a Pop served from the idle list
        // leaves count at 0. The bound of 10 turns a Pop that does not answer into a null result
        // instead of an endless loop.
        while (!done && count < 10) {
            app->RunFrame(1.0f / 60.0f);
            ++count;
        }
        if (frames) *frames = count;
        return result;
    }
};

TEST_F(PoolFixture, ANewObjectArrivesOnALaterFrameNamedAfterItsTemplate) {
    GameObject* parent = app->GetScene().CreateObject("parent");
    int frames = -1;
    GameObject* smoke = PopNow("SmokeParticle", parent, &frames);
    ASSERT_NE(smoke, nullptr);
    EXPECT_GE(frames, 1);
    EXPECT_EQ(smoke->Name(), "SmokeParticle");
    EXPECT_EQ(smoke->Parent(), parent);
    EXPECT_TRUE(smoke->ActiveInHierarchy());
}

TEST_F(PoolFixture, IdleObjectsComeBackOldestFirstAndAtOnce) {
    GameObject* first = PopNow("SmokeParticle");
    GameObject* second = PopNow("SmokeParticle");
    pool->push(first);
    pool->push(second);
    // An object given back is switched off and moved under the pool's own object; popping it again
    // undoes both.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pool->gameObject());

    int frames = -1;
    EXPECT_EQ(PopNow("SmokeParticle", nullptr, &frames), first);
    EXPECT_EQ(frames, 0);  // no frame had to pass
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(PopNow("SmokeParticle"), second);
}

TEST_F(PoolFixture, APoolReferenceNamesOneLoanOnly) {
    GameObject* smoke = PopNow("SmokeParticle");
    PoolRef<GameObject> first(smoke);
    // A plain reference only follows whether the object exists, while a PoolRef is tied to the
    // loan it was made in.
    ObjectRef plain(smoke);
    EXPECT_EQ(first.Get(), smoke);
    pool->push(smoke);
    EXPECT_EQ(first.Get(), nullptr) << "given back";
    EXPECT_EQ(plain.Get(), smoke) << "a plain reference still sees the idle object";
    // The pool hands back the very same address, so comparing pointers could not tell the two
    // loans apart. The old reference must stay empty and a new one has to be made.
    ASSERT_EQ(PopNow("SmokeParticle"), smoke);
    EXPECT_EQ(first.Get(), nullptr) << "lent out again, it is another use";
    PoolRef<GameObject> second(smoke);
    EXPECT_TRUE(second.Is(smoke));
    app->GetScene().Destroy(smoke);
    EXPECT_EQ(second.Get(), nullptr) << "destroyed";
}

TEST_F(PoolFixture, AListOfLoansKeepsOnlyTheRowsStillOnTheirLoanInOrder) {
    GameObject* a = PopNow("SmokeParticle");
    GameObject* b = PopNow("SmokeParticle");
    GameObject* c = PopNow("SmokeParticle");
    PoolRefList<GameObject> rows;
    // The rows go {a, b, c}, then {a, c} once b is given back, {c} after Remove, {c, b} when b is
    // added for its new loan, and {b} after c is destroyed. A row added again goes to the end, not
    // to its old place.
    for (GameObject* row : {a, b, c}) rows.Add(row);
    pool->push(b);
    EXPECT_EQ(rows.Live(), (std::vector<GameObject*>{a, c})) << "given back behind the list's back";
    ASSERT_EQ(PopNow("SmokeParticle"), b);
    EXPECT_FALSE(rows.Contains(b)) << "lent again, it is another use";
    EXPECT_EQ(rows.Size(), 2u);
    rows.Remove(a);
    rows.Add(b);
    EXPECT_EQ(rows.Live(), (std::vector<GameObject*>{c, b}));
    app->GetScene().Destroy(c);
    EXPECT_EQ(rows.Live(), (std::vector<GameObject*>{b})) << "destroyed";
}

TEST_F(PoolFixture, TheSixthObjectGivenBackIsDestroyed) {
    std::vector<GameObject*> made;
    // All six are popped before one is given back, otherwise the pool would reuse the first and
    // never hold more than one.
    for (int i = 0; i < 6; ++i) made.push_back(PopNow("StarParticle"));
    ObjectRef sixth(made[5]);
    for (auto* go : made) pool->push(go);
    EXPECT_EQ(pool->IdleCount("StarParticle"), 5u);
    // With five idle already, the newcomer is the one destroyed; the older ones keep their places.
    EXPECT_EQ(sixth.Get(), nullptr);
}

TEST_F(PoolFixture, GivingBackTwiceIsLoggedAndKeptOnce) {
    GameObject* go = PopNow("SmokeParticle");
    pool->push(go);
    Log::StartCapture();
    // If the second push were kept, the list would hold the object twice and two later pops would
    // share it.
    pool->push(go);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "E 删除了两次" + std::to_string(go->Id()));
    EXPECT_EQ(pool->IdleCount("SmokeParticle"), 1u);
}

TEST_F(PoolFixture, TwoPopsInOneFrameWithAnEmptyListMakeTwoObjects) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    // Both tasks start before a frame has passed, so neither finds an idle object and each must
    // get one of its own.
    auto pop = [](ObjectPool* p, GameObject*& out) -> Task<void> { out = co_await p->Pop("SmokeParticle", nullptr); };
    app->GetScheduler().Spawn(pop(pool, a));
    app->GetScheduler().Spawn(pop(pool, b));
    test::RunFrames(*app, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
}

TEST_F(PoolFixture, ClearForgetsIdleObjectsWithoutDestroyingThem) {
    GameObject* go = PopNow("SmokeParticle");
    ObjectRef ref(go);
    pool->push(go);
    pool->Clear();
    EXPECT_EQ(pool->IdleCount("SmokeParticle"), 0u);
    // Clear empties the pool's list and nothing more, so the object still exists but will not be
    // lent again.
    EXPECT_NE(ref.Get(), nullptr);
    EXPECT_NE(PopNow("SmokeParticle"), go);
}

TEST_F(PoolFixture, FailedPopsYieldNothingAndSayWhy) {
    Log::StartCapture();
    EXPECT_EQ(PopNow("NoSuchTemplate"), nullptr);
    GameObject* parent = app->GetScene().CreateObject("doomed");
    // The odd starting value is a marker that is not null and is never dereferenced. Finding null
    // afterwards proves that Pop really answered.
    GameObject* result = reinterpret_cast<GameObject*>(1);
    app->GetScheduler().Spawn([](ObjectPool* p, GameObject* par, GameObject*& out) -> Task<void> {
        out = co_await p->Pop("SmokeParticle", par);
    }(pool, parent, result));
    // Spawn has already started the Pop, which now waits for its template, so the parent
    // disappears in the middle of the call. The pop must check it again after the wait.
    app->GetScene().Destroy(parent);  // gone before the template arrives
    test::RunFrames(*app, 2);
    auto lines = Log::StopCapture();
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "E object template \"NoSuchTemplate\" not found");
    EXPECT_NE(lines[1].find("parent was destroyed"), std::string::npos);
}

}  // namespace
}  // namespace fm

/*
 * Drives a Scene by hand, with no App around it, and checks the order and timing of behaviour
 * callbacks, deferred destruction, handles and references, activation, and parent transforms. Most
 * tests attach a Probe that writes "tag:event" strings to a journal and then compare the whole
 * journal, so a missing, extra or misplaced callback fails as surely as a wrong one.
 * UpdateBehaviours stands for the step of one frame. Flush ends the life of what Destroy marked,
 * so object pointers may be read between the two but not after Flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/WhileAlive.h"

namespace fm {
namespace {

// Records its life cycle calls into a shared journal.
struct Probe : Behaviour {
    // Null until AddProbe sets it; a Probe added directly with AddBehaviour stays silent.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    // Runs after "update" is noted, so whatever it triggers appears later in the journal.
    std::function<void()> onUpdate;
    void Note(const std::string& what) { if (journal) journal->push_back(tag + ":" + what); }
    void Start() override { Note("start"); }
    void Update(float) override { Note("update"); if (onUpdate) onUpdate(); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
};

// The journal is attached only after AddBehaviour returns, so a callback made inside that call is
// not recorded.
Probe* AddProbe(GameObject* o, std::vector<std::string>& journal, std::string tag) {
    auto* p = o->AddBehaviour<Probe>();
    p->journal = &journal;
    p->tag = std::move(tag);
    return p;
}

TEST(Scene, StepsRunInCreationOrderWithStartFirst) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still reports
    Scene scene;
    AddProbe(scene.CreateObject("b"), journal, "b");
    AddProbe(scene.CreateObject("a"), journal, "a");
    journal.clear();
    scene.UpdateBehaviours(0.016f);
    scene.UpdateBehaviours(0.016f);
    // Each behaviour starts right before its own first update; there is no separate pass of
    // starts. The names run against the alphabet to show that creation decides the order.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:start", "b:update", "a:start", "a:update", "b:update", "a:update"}));
}

TEST(Scene, BehaviourAddedDuringAStepStartsNextFrame) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto* spawner = AddProbe(scene.CreateObject("spawner"), journal, "s");
    // Without this flag every step of the spawner would add another "late" object.
    bool spawned = false;
    spawner->onUpdate = [&] {
        if (!spawned) { spawned = true; AddProbe(scene.CreateObject("late"), journal, "late"); }
    };
    scene.UpdateBehaviours(0.016f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:update"), 0);
    scene.UpdateBehaviours(0.016f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:update"), 1);
}

TEST(Scene, DestroyIsDeferredButHandlesForgetAtOnce) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    AddProbe(child, journal, "child");
    ObjectHandle parentHandle = parent->Handle(), childHandle = child->Handle();

    // The child goes with its parent: its callbacks run inside this call, while the memory of both
    // stays.
    scene.Destroy(parent);
    EXPECT_EQ(scene.Resolve(parentHandle), nullptr);
    EXPECT_EQ(scene.Resolve(childHandle), nullptr);
    EXPECT_EQ(child->Name(), "child");  // memory still valid until the frame ends
    EXPECT_EQ(journal, (std::vector<std::string>{"child:disable", "child:destroy"}));
    scene.UpdateBehaviours(0.016f);    // a destroyed behaviour gets no step
    EXPECT_EQ(journal.size(), 2u);

    // The pointer may still be passed because UpdateBehaviours frees nothing here; only the Flush
    // below does.
    scene.Destroy(parent);             // twice is harmless
    scene.Flush();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(Scene, DestroyingAgainFromOnDisableIsIgnored) {
    struct SelfDestroyer : Behaviour {
        int destroyed = 0;
        // Re-enters Destroy for an object that the parent's destruction is already taking down.
        void OnDisable() override { gameObject()->GetScene().Destroy(gameObject()); }
        void OnDestroy() override { ++destroyed; }
    };
    Scene scene;
    GameObject* keep = scene.CreateObject("keep");
    GameObject* parent = scene.CreateObject("parent");
    auto* b = scene.CreateObject("child", parent)->AddBehaviour<SelfDestroyer>();
    scene.Destroy(parent);
    EXPECT_EQ(b->destroyed, 1);
    // Destroyed objects leave the count at once, before Flush: three were made and two are gone.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    scene.Flush();
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{keep}));
}

TEST(Scene, HandleToAReusedSlotResolvesToNothing) {
    Scene scene;
    GameObject* first = scene.CreateObject("first");
    ObjectHandle old = first->Handle();
    scene.Destroy(first);
    scene.Flush();
    GameObject* second = scene.CreateObject("second");
    // Both handles share an index, so the index alone cannot tell them apart; Resolve must also
    // check something that changes with reuse.
    EXPECT_EQ(second->Handle().index, old.index);  // the slot is reused...
    EXPECT_EQ(scene.Resolve(old), nullptr);        // ...but the old handle names nothing
    EXPECT_EQ(scene.Resolve(second->Handle()), second);
}

TEST(Scene, RefForgetsItsTargetWhenTheObjectOrTheSceneGoes) {
    // Declared outside the scene's block so that it outlives the scene and the last check can ask
    // it afterwards.
    Ref<Probe> ref;
    {
        Scene scene;
        auto* probe = scene.CreateObject("x")->AddBehaviour<Probe>();
        ref.Reset(probe);
        EXPECT_EQ(ref.Get(), probe);
        scene.Destroy(probe->gameObject());
        EXPECT_EQ(ref.Get(), nullptr);
        ref.Reset(scene.CreateObject("y")->AddBehaviour<Probe>());
        EXPECT_NE(ref.Get(), nullptr);
    }
    EXPECT_EQ(ref.Get(), nullptr);  // its scene is gone
}

// What a menu hands a controller to be called back: it reaches the menu while the menu lives, and is
// a harmless call once the menu has gone, before and after its memory is freed.
TEST(Scene, ACallbackMadeWhileAliveDoesNothingOnceItsObjectHasGone) {
    std::vector<std::string> journal;
    Scene scene;
    Probe* probe = AddProbe(scene.CreateObject("menu"), journal, "menu");
    std::function<void()> later = WhileAlive(probe, &Probe::Ping);
    scene.UpdateBehaviours(0.016f);
    journal.clear();
    later();
    scene.Destroy(probe->gameObject());
    later();
    scene.UpdateBehaviours(0.016f);
    later();
    // Three calls to later give a single ping, the one made before Destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"menu:ping", "menu:disable", "menu:destroy"}));
}

TEST(Scene, ActivationNotifiesAndStopsSteps) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    AddProbe(child, journal, "c");
    journal.clear();
    // Comes before any step, so the child is disabled without having started; its start waits for
    // the first step after it is active again.
    parent->SetActive(false);
    scene.UpdateBehaviours(0.016f);
    child->SetActive(false);  // already inactive in the hierarchy: nothing new
    parent->SetActive(true);  // child still inactive itself
    child->SetActive(true);
    scene.UpdateBehaviours(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "c:enable", "c:start", "c:update"}));
}

TEST(Scene, ReparentingKeepsLocalTransformAndRefusesCycles) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b", a);
    a->localPosition = {2, 0};
    a->localRotation = 90;
    a->localScale = {2, 2};
    b->localPosition = {1, 0};
    // The child's (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2), then moved by the
    // parent's (2, 0) to (2, 2).
    Vec2 w = b->WorldPosition();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Has to undo the parent's transform: world (0, 0) is (-2, 0) from the parent, (0, 2) once
    // turned back, and (0, 1) as local position after dividing by the scale.
    b->SetWorldPosition({0, 0});
    EXPECT_NEAR(b->WorldPosition().x, 0, 1e-5);
    EXPECT_NEAR(b->WorldPosition().y, 0, 1e-5);

    a->SetParent(b);  // would make a cycle
    EXPECT_EQ(a->Parent(), nullptr);
    // A null parent makes the object a root, so both objects are roots afterwards.
    b->SetParent(nullptr);
    EXPECT_EQ(scene.Roots().size(), 2u);
    EXPECT_TRUE(a->Children().empty());
}

}  // namespace
}  // namespace fm

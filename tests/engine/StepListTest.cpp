// The behaviour step walks only live behaviours with per-frame work, in creation order, and finds its
// place again when a step switches other behaviours on or off; behaviours are found by type without
// dynamic_cast, including through interfaces.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/BehaviourKind.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace fm {
namespace {

using Journal = std::vector<std::string>;

struct Stepper : Behaviour {
    Journal* journal = nullptr;
    std::string tag;
    std::function<void()> onUpdate;
    void Start() override { journal->push_back(tag + ":start"); }
    void Update(float) override {
        journal->push_back(tag + ":update");
        if (onUpdate) onUpdate();
    }
};

// Has a Start but no per-frame work.
struct Starter : Behaviour {
    Journal* journal = nullptr;
    void Start() override { journal->push_back("starter:start"); }
};

struct Listener {
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};
struct Hearing : Behaviour, Listener {
    int Heard() const override { return 7; }
};
struct LoudStepper : Stepper {};

Stepper* AddStepper(GameObject* o, Journal& journal, std::string tag) {
    auto* s = o->AddBehaviour<Stepper>();
    s->journal = &journal;
    s->tag = std::move(tag);
    return s;
}

TEST(StepList, ABehaviourWithoutUpdateStartsOnceAndIsThenLeftOut) {
    Journal journal;
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    o->AddBehaviour<Starter>()->journal = &journal;
    AddStepper(o, journal, "s");
    for (int i = 0; i < 3; ++i) {
        scene.UpdateBehaviours(0.016f);
        scene.Flush();
    }
    EXPECT_EQ(journal, (Journal{"starter:start", "s:start", "s:update", "s:update", "s:update"}));
    EXPECT_FALSE(BehaviourKinds::HasUpdate(BehaviourKinds::Declare<Starter>()));
    EXPECT_TRUE(BehaviourKinds::HasUpdate(BehaviourKinds::Declare<LoudStepper>()));  // inherits one
}

TEST(StepList, SwitchesDuringAStepKeepCreationOrder) {
    // Cases: what the first stepper does to the others in its update, and what the frame then runs.
    struct Case {
        const char* name;
        std::function<void(GameObject* b, GameObject* c, Stepper* cs)> act;
        Journal secondFrame;
    };
    const std::vector<Case> cases = {
        {"a later one switched off is skipped", [](GameObject*, GameObject* c, Stepper*) { c->SetActive(false); },
         {"a:update"}},
        {"an earlier-made one switched on again runs in its place",
         [](GameObject* b, GameObject*, Stepper*) { b->SetActive(true); }, {"a:update", "b:update", "c:update"}},
        {"off and on again in one step still runs once",
         [](GameObject*, GameObject*, Stepper* cs) { cs->SetEnabled(false); cs->SetEnabled(true); },
         {"a:update", "c:update"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        Scene scene;
        GameObject* a = scene.CreateObject("a");
        GameObject* b = scene.CreateObject("b");
        GameObject* cObject = scene.CreateObject("c");
        Stepper* as = AddStepper(a, journal, "a");
        AddStepper(b, journal, "b");
        Stepper* cs = AddStepper(cObject, journal, "c");
        scene.UpdateBehaviours(0.016f);
        scene.Flush();
        b->SetActive(false);  // b is off when the second frame begins
        journal.clear();
        bool acted = false;
        as->onUpdate = [&] {
            if (!acted) c.act(b, cObject, cs);
            acted = true;
        };
        scene.UpdateBehaviours(0.016f);
        EXPECT_EQ(journal, c.secondFrame) << c.name;
    }
}

TEST(StepList, DestroyedAndDisabledBehaviourLeaveTheListAtFlush) {
    Journal journal;
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    AddStepper(a, journal, "a");
    Stepper* bs = AddStepper(b, journal, "b");
    scene.UpdateBehaviours(0.016f);
    scene.Destroy(a);
    bs->SetEnabled(false);
    scene.Flush();  // a's memory goes: the list must not keep it
    journal.clear();
    scene.UpdateBehaviours(0.016f);
    EXPECT_TRUE(journal.empty());
    bs->SetEnabled(true);
    scene.UpdateBehaviours(0.016f);
    EXPECT_EQ(journal, (Journal{"b:update"}));
}

TEST(BehaviourCast, FindsClassesTheirBasesAndInterfaces) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    auto* hearing = o->AddBehaviour<Hearing>();
    auto* loud = o->AddBehaviour<LoudStepper>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
        EXPECT_EQ(o->GetBehaviour<Hearing>(), hearing);
        EXPECT_EQ(o->GetBehaviour<Stepper>(), loud);
        EXPECT_EQ(o->GetBehaviour<LoudStepper>(), loud);
        EXPECT_EQ(o->GetBehaviour<Starter>(), nullptr);
        Listener* listener = BehaviourCast<Listener>(static_cast<Behaviour*>(hearing));
        ASSERT_EQ(listener, static_cast<Listener*>(hearing));
        EXPECT_EQ(listener->Heard(), 7);
        EXPECT_EQ(BehaviourCast<Listener>(static_cast<Behaviour*>(loud)), nullptr);
        EXPECT_EQ(scene.FindBehaviour<LoudStepper>(), loud);
    }
}

}  // namespace
}  // namespace fm

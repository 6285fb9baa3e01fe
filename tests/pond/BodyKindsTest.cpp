// A kind of pond body added the way the game's own are: its class, its description and one registration
// line. The registry lists, counts, starts, stops, limits and clears it, the game brings it in from its
// template id and the control protocol's state writes it, all without code of their own for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PondFixture.h"
#include "app/GameStateJson.h"
#include "data/ObjectPool.h"
#include "game/pond/BodyKind.h"
#include "game/pond/BodyKinds.h"

namespace fm::test {
namespace {

// A buoy: it floats where it is put and only knows whether the pond runs.
class Buoy : public Behaviour {
public:
    bool isRun = false;
    int removals = 0;
    void Remove() {
        ++removals;
        isRun = false;
        BallControl::Instance()->Release(this);
    }
};

class BuoyKind : public BodyKind {
public:
    const char* Name() const override { return "Buoy"; }
    bool IsMadeFrom(const std::string& id) const override { return id == "Buoy"; }
    void Remove(Behaviour& body) const override { static_cast<Buoy&>(body).Remove(); }
    void StartRun(Behaviour& body) const override { static_cast<Buoy&>(body).isRun = true; }
    void StopRun(Behaviour& body) const override { static_cast<Buoy&>(body).isRun = false; }
    std::optional<int> ScreenLimit(const std::string& id) const override {
        return IsMadeFrom(id) ? std::optional<int>(1) : std::nullopt;
    }
    Task<void> Enter(std::string id) const override {
        Buoy* buoy = co_await BallControl::Instance()->Create<Buoy>(id, GameControl::Instance()->BallContainer());
        if (buoy) buoy->Object().SetWorldPosition({1, 2});
    }
    const char* StateList() const override { return "buoys"; }
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override {
        Vec2 p = body.Object().WorldPosition();
        entry = {{"pos", {p.x, p.y}}};
    }
};

class BodyKinds_ : public PondTest {
protected:
    BodyKinds_() { BodyKinds::Register<Buoy, BuoyKind>("Buoy"); }

    // A bare buoy waits in the pool, so the game's creation completes at once.
    Buoy* StockBuoy() {
        GameObject* o = app->GetScene().CreateObject("Buoy");
        auto* buoy = o->AddBehaviour<Buoy>();
        ObjectPool::Instance()->push(o);
        return buoy;
    }
};

TEST_F(BodyKinds_, ANewKindIsListedWrittenStartedLimitedAndClearedByItsDescriptionAlone) {
    Buoy* buoy = StockBuoy();
    EXPECT_FALSE(registry->IsExceedMaxScreenDuckCount("Buoy"));
    game->CreateFromTemplate("Buoy");
    Frames(1);
    ASSERT_EQ(registry->Bodies<Buoy>().size(), 1u);
    EXPECT_EQ(registry->Bodies<Buoy>().front(), buoy);
    EXPECT_TRUE(registry->IsExceedMaxScreenDuckCount("Buoy"));

    nlohmann::json state = GameStateJson(*app);
    ASSERT_EQ(state["buoys"].size(), 1u);
    EXPECT_EQ(state["buoys"][0]["pos"], nlohmann::json({1.0, 2.0}));
    EXPECT_TRUE(state["bodies"].empty()) << "the other kinds keep to their own lists";

    registry->StartRun();
    EXPECT_TRUE(buoy->isRun);
    registry->StopRun();
    EXPECT_FALSE(buoy->isRun);

    registry->GameOver();
    EXPECT_TRUE(registry->Bodies<Buoy>().empty());
    EXPECT_EQ(buoy->removals, 1);
    EXPECT_EQ(ObjectPool::Instance()->IdleCount("Buoy"), 1u) << "given back to the pool";
    EXPECT_TRUE(GameStateJson(*app)["buoys"].empty()) << "the list stays in the state, empty";
}

TEST_F(BodyKinds_, AKindNobodyRegisteredMakesNothing) {
    struct Unregistered : Behaviour {};
    EXPECT_EQ(Await(*app, registry->Create<Unregistered>("Ring_1", game->BallContainer())), nullptr);
    EXPECT_TRUE(registry->Bodies<Unregistered>().empty());
    EXPECT_EQ(registry->RingCount(), 0) << "the template was not even taken from the pool";
}

}  // namespace
}  // namespace fm::test

#pragma once
// The pond fixture with equipment: bodies made from their real templates and records, and a way to
// hand an equipment the bodies its detection circle lists without waiting for them to drift in.
#include <vector>

#include "pond/PondFixture.h"
#include "game/bodies/BulletBase.h"
#include "game/bodies/EquipBall.h"
#include "game/pond/BallRangeTigger.h"

namespace fm::test {

inline Task<void> CreateEquipInto(std::string id, GameObject* parent, EquipBall** out, bool* done) {
    *out = co_await BallControl::Instance()->Create<EquipBall>(id, parent);
    *done = true;
}

class EquipTest : public PondTest {
protected:
    template <class T = EquipBall>
    T* MakeEquip(const std::string& id, Vec2 pos, int level = 0) {
        EquipBall* made = nullptr;
        bool done = false;
        app->GetScheduler().Spawn(CreateEquipInto(id, game->BallContainer(), &made, &done));
        EXPECT_TRUE(RunUntil(*app, [&] { return done; })) << id;
        if (!made) return nullptr;
        made->Object().localPosition = pos;
        if (made->Body()) made->Body()->SetPosition(pos);
        made->Init(0);
        made->StartRun();
        EXPECT_TRUE(made->InitEquip(id, level)) << id;
        made->speed = 0;  // keeps still, so the distances of a test stay as set
        made->UpdateSpeed({0, 0});
        auto* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << id;
        return typed;
    }

    // Brings the equipment to the tenth of a second before its use (circles on), lists `bodies` in
    // that order, then lets it use its skill in the next frame.
    void UseWith(EquipBall* equip, const std::vector<Ball*>& bodies) {
        equip->cdTime = 0.05f;
        Frames(1);
        ASSERT_TRUE(equip->rangeTigger->isRun);
        for (Ball* b : bodies)
            if (!equip->rangeTigger->Contains(b)) equip->rangeTigger->AddBall(b);
        equip->cdTime = 0.001f;
        Frames(1);
    }

    // A still, ready duck far from everything, with `life` seconds left.
    DuckBall* StillDuck(const std::string& id, Vec2 pos, float life) {
        auto* d = Make<DuckBall>(id, pos, 0, true, true);
        d->speed = 0;
        d->UpdateSpeed({0, 0});
        d->currentLifeTime = life;
        return d;
    }

    int BulletCount() const { return static_cast<int>(registry->Bodies<BulletBase>().size()); }
};

}  // namespace fm::test

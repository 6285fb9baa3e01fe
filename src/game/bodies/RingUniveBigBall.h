#pragma once
// The big universal ring. It does its work when released: every duck and bomb inside its circle is
// cleared at once (and, in boss levels, every boss part inside its boss circle is hurt), and the ring
// is used up. Released over nothing it stays in the pond. Dropped on a single target it does nothing
// by itself.
// Template fields: those of RingUniveBall, and the links rangeTigger (a child with a BallRangeTigger)
// and bossTigger (a child with a BossRangeTigger, may be absent).
#include "game/bodies/RingUniveBall.h"

namespace fm {

class BallRangeTigger;
class BossRangeTigger;

class RingUniveBigBall : public RingUniveBall {
public:
    BallRangeTigger* rangeTigger = nullptr;
    BossRangeTigger* bossTigger = nullptr;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    void OnSelect() override;
    void OnUnSelect() override;
    void OnMergeDuck(DuckBall* duck) override {}
    void OnMergeBomb(BombBall* bomb) override {}

private:
    static bool IsBossLevel();

    std::string rangeTiggerLink, bossTiggerLink;
};

}  // namespace fm

#include "app/AutoPlayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/App.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/input/Input.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSystem.h"
#include "game/pond/BallControl.h"
#include "game/pond/BodyKinds.h"
#include "game/bodies/BombBall.h"
#include "game/pond/WallControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/bodies/RewardDuck.h"
#include "game/bodies/RingBall.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"
#include "game/guide/GuideControl.h"
#include "game/guide/GuideTip.h"

namespace fm {
namespace {

enum { kDown, kMove, kUp };

// A finger put down on a body under a button (the settings button) presses the button, not the body,
// so a person waits for the body to drift out from under it.
bool UnderButton(Vec2 world) {
    auto* presentation = App::Current().GetModule<PresentationModule>();
    if (!presentation) return false;
    UiSystem& ui = presentation->GetUi();
    GameObject* hit = ui.HitTest(App::Current().GetScene(), ui.ScreenToCanvas(Camera::Main().WorldToScreen(world)));
    return hit && hit->GetBehaviour<UiButton>();
}

bool Usable(const RingBall* ring) {
    return ring->IsReady() && ring->IsRun() && !ring->IsBeAbsorb() && !ring->IsSelect() && !UnderButton(ring->Position());
}
// Seconds of life below which a duck's rescue comes before hitting the boss.
constexpr float kUrgentLife = 6;
// Urgencies of a duck under a tentacle's mark and under a falling rock: before any life left.
constexpr float kUnderStrike = -2000, kUnderRock = -1000;
// Frames a ring is held over a duck that is still swimming in, at most.
constexpr int kMaxHoverFrames = 180;
// Seconds of fuse below which a burning bomb comes before a duck under a strike or a rock.
constexpr float kBombSoon = 4;

// Inside the circle a tentacle has marked and not yet struck.
bool UnderStrikeMark(const DuckBall* duck) {
    EnemyBoss* boss = EnemyBoss::Current();
    if (!boss) return false;
    for (const EnemyBossTentacle* t : boss->bossTentacles.Live())
        if (t->tipObj && t->tipObj->ActiveSelf() && !t->isAttack && t->dangerRange && t->dangerRange->Contains(duck))
            return true;
    return false;
}

using Threats = std::vector<const BodyKind*>;

// The kinds of body that may take a duck and have bodies in the pond now (mostly none), into `kinds`.
void GatherThreats(Threats& kinds) {
    kinds.clear();
    const std::vector<BodyKinds::Slot>& threatening = BodyKinds::Threatening();
    if (threatening.empty()) return;
    BallControl* balls = BallControl::Instance();
    for (BodyKinds::Slot slot : threatening)
        if (balls->List(slot).Count() > 0) kinds.push_back(&BodyKinds::At(slot));
}

// Under a falling rock, or another body about to take it (the kinds say: BodyKind::Threatens).
bool UnderRock(const DuckBall* duck, const Threats& threats) {
    for (const BodyKind* kind : threats)
        if (kind->Threatens(*duck)) return true;
    return false;
}

// Ducks a falling rock is about to take, ready or still swimming in.
size_t DucksUnderRocks(const Threats& threats) {
    if (threats.empty()) return 0;
    size_t n = 0;
    for (const DuckBall* duck : BallControl::Instance()->DuckBalls())
        if (duck->IsRun() && UnderRock(duck, threats)) ++n;
    return n;
}

// Merges that make one ring of `level` out of the free rings counted by level (using them up), or -1
// when the small rings do not add up to it.
int MergesToMake(int level, std::vector<int>& counts) {
    if (level < static_cast<int>(counts.size()) && counts[level] > 0) {
        --counts[level];
        return 0;
    }
    if (level <= 1) return -1;
    int first = MergesToMake(level - 1, counts);
    int second = first < 0 ? -1 : MergesToMake(level - 1, counts);
    return second < 0 ? -1 : first + second + 1;
}

// Gestures until `duck` is rescued: the merges for its ring, then the drop. Without the small rings for
// it, as many as it would take from new level-1 rings.
int GesturesToRescue(const DuckBall* duck, const std::vector<RingBall*>& rings) {
    int need = std::max(1, duck->Level());
    std::vector<int> counts(static_cast<size_t>(need) + 1, 0);
    for (const RingBall* ring : rings) {
        if (ring->IsUniversal()) return 1;
        if (ring->Level() <= need) ++counts[static_cast<size_t>(ring->Level())];
    }
    int merges = MergesToMake(need, counts);
    return merges >= 0 ? merges + 1 : 1 << (need - 1);
}

}  // namespace

void AutoPlayer::Touch(int phase, Vec2 world) {
    Vec2 screen = Camera::Main().WorldToScreen(world);
    Input& input = Input::Main();
    if (phase == kDown) input.InjectDown(screen);
    else if (phase == kMove) input.InjectMove(screen);
    else input.InjectUp(screen);
    touching_ = phase != kUp;
    lastWorld_ = world;
}

std::vector<RingBall*> AutoPlayer::FreeRings() {
    std::vector<RingBall*> rings;
    for (RingBall* ring : BallControl::Instance()->RingBalls())
        if (Usable(ring)) rings.push_back(ring);
    return rings;
}

bool AutoPlayer::TapGuideTip() {
    GuideTip* tip = GuideControl::Instance()->CurrentTip();
    auto* presentation = App::Current().GetModule<PresentationModule>();
    if (!tip || !presentation) {
        tipFrame_ = 0;
        return false;
    }
    // Cards are pooled: the same object shown again is another card.
    if (!tipSeen_.Is(tip)) {
        tipSeen_.Reset(tip);
        tipFrame_ = 0;
        if (tip->SkipButton()) ++skipCardsSeen_;
    }
    UiButton* button = tip->SkipButton() && skipCardsSeen_ >= 2 ? tip->SkipButton() : tip->Button();
    auto* rect = button ? button->gameObject()->GetBehaviour<UiRect>() : nullptr;
    if (!rect) return false;
    Vec2 screen = presentation->GetUi().CanvasToScreen(rect->ComputeCanvasBox().Center());
    // A card slides in; give it a moment, then a tap: down one frame, up the next.
    ++tipFrame_;
    if (tipFrame_ == 30) Input::Main().InjectDown(screen);
    else if (tipFrame_ == 31) Input::Main().InjectUp(screen);
    else if (tipFrame_ > 90) tipFrame_ = 0;  // the card stayed: try again
    return true;
}

void AutoPlayer::Update(float dt) {
    if (TapGuideTip()) return;
    GameControl* game = GameControl::Instance();
    if (!game->IsRun()) {
        if (touching_) Touch(kUp, lastWorld_);
        gesture_.reset();
        step_ = Step::Idle;
        return;
    }
    GameCombo* combo = game->GetGameCombo();
    if (combo && combo->IsComboRewarding()) {
        if (touching_) Touch(kUp, lastWorld_);
        else TapRewardDuck();
        gesture_.reset();
        step_ = Step::Idle;
        return;
    }
    // A duck newly under a falling rock: a person lets go of what they were doing and turns to it.
    // The threats are gathered once a frame, for this and for the plan below.
    GatherThreats(threats_);
    size_t underRocks = DucksUnderRocks(threats_);
    if (gesture_ && underRocks > rockThreatsPlanned_) {
        if (touching_) Touch(kUp, lastWorld_);
        gesture_.reset();
        step_ = Step::Idle;
    }
    rockThreatsPlanned_ = std::min(rockThreatsPlanned_, underRocks);
    if (step_ == Step::Rest) {
        if (--rest_ <= 0) step_ = Step::Idle;
        return;
    }
    if (step_ == Step::Idle) Plan(underRocks);
    if (gesture_) Advance();
}

void AutoPlayer::TapRewardDuck() {
    // The duck closest to falling out of the pond first; a tap is a touch down then up next frame.
    GameCombo* combo = GameControl::Instance()->GetGameCombo();
    RewardDuck* lowest = nullptr;
    // Only a duck the player can see: below the HUD's band and above the bottom of the screen.
    float top = WallControl::Instance()->TopWallPos().y;
    float bottom = Camera::Main().ViewportToWorld({0.5f, 0}).y;
    float lowestY = 0;
    for (const PoolRef<RewardDuck>& ref : combo->rewardDucks) {
        RewardDuck* duck = ref.Get();
        if (!duck || !duck->isRun) continue;
        float y = duck->Object().WorldPosition().y;
        if (y > top || y < bottom) continue;
        if (!lowest || y < lowestY) {
            lowest = duck;
            lowestY = y;
        }
    }
    if (lowest && !UnderButton(lowest->Object().WorldPosition())) Touch(kDown, lowest->Object().WorldPosition());
}

void AutoPlayer::Plan(size_t underRocks) {
    rockThreatsPlanned_ = underRocks;
    const Threats& threats = threats_;
    // Bombs about to blow first, shortest fuse first: one blast can take several ducks.
    std::vector<BombBall*> bombs;
    for (BombBall* bomb : BallControl::Instance()->Bodies<BombBall>())
        if (bomb->IsReady() && bomb->IsRun()) bombs.push_back(bomb);
    std::sort(bombs.begin(), bombs.end(), [](BombBall* a, BombBall* b) { return a->CurrentLife() < b->CurrentLife(); });
    auto blowsSoon = [](BombBall* bomb) { return !bomb->IsSafe() && bomb->CurrentLife() <= kBombSoon; };
    for (BombBall* bomb : bombs)
        if (blowsSoon(bomb) && PlanForBomb(bomb)) return;
    std::vector<DuckBall*> ducks;
    for (DuckBall* duck : BallControl::Instance()->DuckBalls())
        if (duck->IsReady() && duck->IsRun() && !UnderButton(duck->Position())) ducks.push_back(duck);
    // A duck under a tentacle's mark before all (it has a second or so), then one under a falling
    // meteorite (a quick rescue is its only way out), then the duck that drowns first; a duck whose life
    // does not run (-1) last. The life that counts is what is left after the work its ring takes: a big
    // duck with a long life may need its ring built before a small duck with less life is saved.
    const std::vector<RingBall*> rings = FreeRings();
    const float secondsPerGesture = static_cast<float>(dragFrames + restFrames) / 60.0f;
    auto urgency = [&](DuckBall* d) {
        if (UnderStrikeMark(d)) return kUnderStrike;
        if (UnderRock(d, threats)) return kUnderRock;
        if (d->CurrentLife() < 0) return 1e9f;
        return d->CurrentLife() - secondsPerGesture * static_cast<float>(GesturesToRescue(d, rings));
    };
    std::stable_sort(ducks.begin(), ducks.end(), [&](DuckBall* a, DuckBall* b) { return urgency(a) < urgency(b); });
    // A duck that a strike or a rock is about to take comes before the bombs that can still wait; so
    // does one still swimming in under a rock: the ring is held over it until it can take it.
    for (DuckBall* duck : ducks)
        if (urgency(duck) <= kUnderRock && PlanFor(duck)) return;
    for (DuckBall* duck : BallControl::Instance()->DuckBalls())
        if (!duck->IsReady() && duck->IsRun() && UnderRock(duck, threats) && PlanFor(duck)) return;
    for (BombBall* bomb : bombs)
        if (!blowsSoon(bomb) && PlanForBomb(bomb)) return;
    int highest = 0;
    for (DuckBall* duck : ducks) highest = std::max(highest, duck->Level());
    // A crowded pond is tidied first (unless a duck is about to go under): fewer, bigger rings are
    // easier to find and to drag between.
    bool danger = !ducks.empty() && (ducks.front()->DangerLevel() >= 2 || urgency(ducks.front()) <= kUnderRock);
    if (!danger && rings.size() > kCrowdedRings && PlanMerge(highest)) return;
    // Ducks close to drowning first, then a surfaced boss part (it is up only for a few seconds), then
    // the ducks that can wait.
    size_t urgent = 0;
    while (urgent < ducks.size() && urgency(ducks[urgent]) < kUrgentLife) ++urgent;
    for (size_t i = 0; i < urgent; ++i)
        if (PlanFor(ducks[i])) return;
    if (PlanBossHit()) return;
    for (size_t i = urgent; i < ducks.size(); ++i)
        if (PlanFor(ducks[i])) return;
    // Nothing to do for a duck right now: tidy the rings up toward the highest level a duck has, so
    // the next big duck finds its ring ready and the pond does not fill with small ones.
    PlanMerge(highest);
}

bool AutoPlayer::PlanMerge(int upToLevel) {
    auto rings = FreeRings();
    RingBall *bestA = nullptr, *bestB = nullptr;
    float best = 1e9f;
    for (RingBall* a : rings) {
        if (a->IsUniversal() || a->Level() >= upToLevel) continue;
        for (RingBall* b : rings) {
            if (b == a || !b->CheckIsCanMerge(a)) continue;
            // The lowest level first, then the closest pair: one short drag.
            float cost = static_cast<float>(a->Level()) * 100 + Vec2::Distance(a->Position(), b->Position());
            if (cost < best) {
                best = cost;
                bestA = a;
                bestB = b;
            }
        }
    }
    if (!bestA) return false;
    gesture_ = Gesture{BallRef(bestA), BallRef(bestB), false, false, 0, {}};
    step_ = Step::Down;
    return true;
}

namespace {

// Up and hittable: risen, with its picture and colliders on (a tentacle's mark alone is not).
bool Surfaced(const GameObject* texture, const EnemyBossObjBase* part) {
    return part && part->IsShow() && texture && texture->ActiveSelf();
}

}  // namespace

bool AutoPlayer::PlanBossHit() {
    EnemyBoss* boss = EnemyBoss::Current();
    if (!boss || !boss->IsRun()) return false;
    EnemyBossObjBase* part = nullptr;
    if (EnemyBossBody* body = boss->bossBody.Get(); body && Surfaced(body->textureObj, body)) part = body;
    for (EnemyBossTentacle* t : boss->bossTentacles.Live())
        if (!part && Surfaced(t->textureObj, t)) part = t;
    if (!part) return false;
    auto rings = FreeRings();
    if (rings.empty()) return false;
    Vec2 at = part->Object().WorldPosition();
    auto nearest = std::min_element(rings.begin(), rings.end(), [at](RingBall* a, RingBall* b) {
        return Vec2::Distance(a->Position(), at) < Vec2::Distance(b->Position(), at);
    });
    gesture_ = Gesture{BallRef(*nearest), BallRef(), false, false, 0, Ref<EnemyBossObjBase>(part)};
    step_ = Step::Down;
    return true;
}

std::optional<Vec2> AutoPlayer::DropPoint(const Gesture& g) const {
    if (Ball* target = g.target.Get()) return target->Position();
    if (EnemyBossObjBase* part = g.bossPart.Get(); part && part->IsShow()) return part->Object().WorldPosition();
    return std::nullopt;
}

bool AutoPlayer::PlanFor(DuckBall* duck) {
    if (duck->IsHasTentacle()) {
        gesture_ = Gesture{BallRef(duck), BallRef(), false, true, 0, {}};
        step_ = Step::Down;
        return true;
    }
    auto rings = FreeRings();
    int need = duck->Level();
    auto byDistance = [duck](RingBall* a, RingBall* b) {
        return Vec2::Distance(a->Position(), duck->Position()) < Vec2::Distance(b->Position(), duck->Position());
    };
    std::sort(rings.begin(), rings.end(), byDistance);
    // A ring that rescues it: its own level (a prop duck, level 0, takes a level-1 ring) or a universal one.
    for (RingBall* ring : rings)
        if (duck->CheckIsCanMerge(ring)) {
            gesture_ = Gesture{BallRef(ring), BallRef(duck), false, false, 0, {}};
            step_ = Step::Down;
            return true;
        }
    // Two equal rings below the level merge one step up: the highest such pair, which leaves the fewest
    // steps to the duck's level (the nearest pair of that level).
    RingBall *mergeA = nullptr, *mergeB = nullptr;
    for (RingBall* a : rings) {
        if (a->IsUniversal() || a->Level() >= need || (mergeA && a->Level() <= mergeA->Level())) continue;
        for (RingBall* b : rings)
            if (b != a && b->CheckIsCanMerge(a)) {
                mergeA = a;
                mergeB = b;
                break;
            }
    }
    if (mergeA) {
        gesture_ = Gesture{BallRef(mergeA), BallRef(mergeB), false, false, 0, {}};
        step_ = Step::Down;
        return true;
    }
    // A ring above the level breaks into two of the level below.
    for (RingBall* ring : rings)
        if (!ring->IsUniversal() && ring->Level() > need && ring->Level() > 1) {
            gesture_ = Gesture{BallRef(ring), BallRef(), true, false, 0, {}};
            step_ = Step::Down;
            return true;
        }
    return false;
}

bool AutoPlayer::PlanForBomb(BombBall* bomb) {
    // Seconds of fuse from which a bomb gets attention; before that the ducks come first.
    constexpr float kAttendFuse = 7.0f;
    if (!bomb->IsSafe() && bomb->CurrentLife() > kAttendFuse) return false;
    auto rings = FreeRings();
    std::sort(rings.begin(), rings.end(), [bomb](RingBall* a, RingBall* b) {
        return Vec2::Distance(a->Position(), bomb->Position()) < Vec2::Distance(b->Position(), bomb->Position());
    });
    RingBall* clearing = nullptr;
    for (RingBall* ring : rings) {
        // A plain ring of the bomb's level clears it once defused; a universal one clears it at any time.
        bool fits = ring->IsUniversal() || ring->Level() == bomb->Level();
        if (fits && (!clearing || (clearing->IsUniversal() && !ring->IsUniversal()))) clearing = ring;
    }
    if (clearing && (bomb->IsSafe() || clearing->IsUniversal())) {
        gesture_ = Gesture{BallRef(clearing), BallRef(bomb), false, false, 0, {}};
        step_ = Step::Down;
        return true;
    }
    if (!bomb->IsSafe()) {
        // Defuse when a ring is there to clear it, or when it is about to blow anyway (5 s more to find one).
        if (!clearing && bomb->CurrentLife() > 3.5f) return false;
        gesture_ = Gesture{BallRef(bomb), BallRef(), false, true, 0, {}};
        step_ = Step::Down;
        return true;
    }
    // Defused but no ring of its level: break the smallest bigger ring.
    RingBall* bigger = nullptr;
    for (RingBall* ring : rings)
        if (!ring->IsUniversal() && ring->Level() > bomb->Level() && (!bigger || ring->Level() < bigger->Level())) bigger = ring;
    if (!bigger) return false;
    gesture_ = Gesture{BallRef(bigger), BallRef(), true, false, 0, {}};
    step_ = Step::Down;
    return true;
}

void AutoPlayer::Advance() {
    Gesture& g = *gesture_;
    Ball* held = g.held.Get();
    if (!held) {
        if (touching_) Touch(kUp, lastWorld_);
        gesture_.reset();
        step_ = Step::Rest;
        rest_ = restFrames;
        return;
    }
    // Every finger-down of a gesture (a tap on a bomb, the re-touch that breaks a ring) is made where the
    // body is now: under a button it would press the button instead, so the gesture is given up.
    if (!touching_ && UnderButton(held->Position())) {
        gesture_.reset();
        step_ = Step::Rest;
        rest_ = restFrames;
        return;
    }
    ++g.frame;
    if (g.doubleTap) {
        // down, up, down, up on successive frames: well inside any double-tap window.
        switch (g.frame) {
            case 1: case 3: Touch(kDown, held->Position()); break;
            case 2: case 4: Touch(kUp, held->Position()); break;
            default: gesture_.reset(); step_ = Step::Rest; rest_ = restFrames; break;
        }
        return;
    }
    std::optional<Vec2> target = DropPoint(g);
    if (g.frame == 1) {
        Touch(kDown, held->Position());
        step_ = Step::Dragging;
        return;
    }
    if (g.breakAfter) {
        // Lift and drop in place, then touch it again at once: a ring touched right after its drop breaks.
        if (g.frame == 2) Touch(kUp, held->Position());
        else if (g.frame == 3) Touch(kDown, held->Position());
        else if (g.frame == 4) Touch(kUp, held->Position());
        else {
            gesture_.reset();
            step_ = Step::Rest;
            rest_ = restFrames;
        }
        return;
    }
    if (!target) {
        // The target went away (rescued by someone else, drowned): drop the ring where it is.
        Touch(kUp, lastWorld_);
        gesture_.reset();
        step_ = Step::Rest;
        rest_ = restFrames;
        return;
    }
    // A duck still swimming in takes no ring yet: hover over it until it is in (a person waits too).
    Ball* targetBody = g.target.Get();
    if (targetBody && !targetBody->IsReady() && g.frame > dragFrames && g.frame < dragFrames + kMaxHoverFrames) {
        Touch(kMove, *target);
        return;
    }
    if (g.frame <= dragFrames + 1) {
        float t = static_cast<float>(g.frame - 1) / static_cast<float>(dragFrames);
        Touch(kMove, lastWorld_ + (*target - lastWorld_) * std::min(1.0f, t * 1.5f));
        return;
    }
    if (g.frame == dragFrames + 2) {
        Touch(kMove, *target);
        return;
    }
    Touch(kUp, *target);
    gesture_.reset();
    step_ = Step::Rest;
    rest_ = restFrames;
}

}  // namespace fm

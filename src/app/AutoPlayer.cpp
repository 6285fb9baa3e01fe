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
#include "game/pond/HandControl.h"
#include "game/pond/WallControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/bodies/RewardDuck.h"
#include "game/bodies/RingBall.h"
#include "level/BossCardMenu.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"
#include "game/guide/GuideControl.h"
#include "game/guide/GuideTip.h"
#include "ui/UiMgr.h"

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

// Inside the circle a tentacle has marked (and the mark was seen) and not yet struck.
bool UnderStrikeMark(const DuckBall* duck, const PlayerSight& sight) {
    EnemyBoss* boss = EnemyBoss::Current();
    if (!boss) return false;
    for (const EnemyBossTentacle* t : boss->bossTentacles)
        if (t->tipObj && t->tipObj->ActiveSelf() && !t->isAttack && t->dangerRange && t->dangerRange->Contains(duck) &&
            sight.SeesBossPart(*t))
            return true;
    return false;
}

using Threats = std::vector<const BodyKind*>;

// The kinds of body that may take a duck and have bodies in the pond now (mostly none), once they are seen.
Threats ThreatsNow(const PlayerSight& sight) {
    Threats kinds;
    if (!sight.SeesHazards()) return kinds;
    BallControl* balls = BallControl::Instance();
    for (BodyKinds::Slot slot : BodyKinds::Threatening())
        if (balls->List(slot).Count() > 0) kinds.push_back(&BodyKinds::At(slot));
    return kinds;
}

// Under a falling rock, or another body about to take it (the kinds say: BodyKind::Threatens).
bool UnderRock(const DuckBall* duck, const Threats& threats) {
    for (const BodyKind* kind : threats)
        if (kind->Threatens(*duck)) return true;
    return false;
}

// Ducks a falling rock is about to take, ready or still swimming in (of those a person has noticed).
size_t DucksUnderRocks(const PlayerSight& sight) {
    Threats threats = ThreatsNow(sight);
    if (threats.empty()) return 0;
    size_t n = 0;
    for (const DuckBall* duck : BallControl::Instance()->DuckBalls())
        if (duck->IsRun() && (!duck->IsReady() || sight.Knows(*duck)) && UnderRock(duck, threats)) ++n;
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

int Frames(float seconds) { return std::max(1, static_cast<int>(seconds * 60 + 0.5f)); }

}  // namespace

void AutoPlayer::UseSkill(const PlayerSkill& skill, uint64_t seed) {
    sight_ = PlayerSight(skill, seed);
    restFrames = Frames(skill.restSeconds);
}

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
    if (!tip) return false;
    if (tip != tipSeen_ && tip->SkipButton()) ++skipCardsSeen_;
    UiButton* button = tip->SkipButton() && skipCardsSeen_ >= 2 ? tip->SkipButton() : tip->Button();
    return TapCard(tip, button);
}

bool AutoPlayer::TapBossCard() {
    auto* card = UiMgr::Instance()->GetMenu<BossCardMenu>();
    if (!card || !card->IsShow()) return false;
    return TapCard(card, card->okBtn);
}

bool AutoPlayer::TapCard(const void* card, UiButton* button) {
    auto* presentation = App::Current().GetModule<PresentationModule>();
    auto* rect = button ? button->gameObject()->GetBehaviour<UiRect>() : nullptr;
    if (!rect || !presentation) return false;
    if (card != tipSeen_) {
        tipSeen_ = card;
        tipFrame_ = 0;
    }
    Vec2 screen = presentation->GetUi().CanvasToScreen(rect->ComputeCanvasBox().Center());
    // A card slides in; give it a moment (a person reads it), then a tap: down one frame, up the next.
    const PlayerSkill* skill = sight_.Skill();
    const int tapAt = skill ? Frames(1.2f + skill->reactionSeconds) : 30;
    ++tipFrame_;
    if (tipFrame_ == tapAt) Input::Main().InjectDown(screen);
    else if (tipFrame_ == tapAt + 1) Input::Main().InjectUp(screen);
    else if (tipFrame_ > tapAt + 60) tipFrame_ = 0;  // the card stayed: try again
    return true;
}

void AutoPlayer::Update(float dt) {
    if (TapGuideTip() || TapBossCard()) return;
    tipSeen_ = nullptr;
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
    sight_.Look(dt);
    // A duck newly under a falling rock: a person lets go of what they were doing and turns to it.
    size_t underRocks = DucksUnderRocks(sight_);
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
    if (step_ == Step::Idle) Plan();
    if (gesture_) Advance();
}

void AutoPlayer::TapRewardDuck() {
    // The duck closest to falling out of the pond first; a tap is a touch down then up next frame. A
    // person taps one a little after another, and not always on it.
    if (const PlayerSkill* skill = sight_.Skill()) {
        if (--rewardTapFrames_ > 0) return;
        rewardTapFrames_ = Frames(skill->tapGapSeconds + skill->reactionSeconds / 2);
    }
    GameCombo* combo = GameControl::Instance()->GetGameCombo();
    RewardDuck* lowest = nullptr;
    // Only a duck the player can see: below the HUD's band and above the bottom of the screen.
    float top = WallControl::Instance()->TopWallPos().y;
    float bottom = Camera::Main().ViewportToWorld({0.5f, 0}).y;
    for (const PoolRef<RewardDuck>& ref : combo->rewardDucks) {
        RewardDuck* duck = ref.Get();
        if (!duck) continue;
        float y = duck->Object().WorldPosition().y;
        if (!duck->isRun || y > top || y < bottom) continue;
        if (!lowest || y < lowest->Object().WorldPosition().y) lowest = duck;
    }
    if (lowest && !UnderButton(lowest->Object().WorldPosition())) Touch(kDown, lowest->Object().WorldPosition() + sight_.Scatter());
}

void AutoPlayer::Plan() {
    rockThreatsPlanned_ = DucksUnderRocks(sight_);
    const Threats threats = ThreatsNow(sight_);
    const PlayerSight& sight = sight_;
    // Bombs about to blow first, shortest fuse first: one blast can take several ducks.
    std::vector<BombBall*> bombs;
    for (BombBall* bomb : BallControl::Instance()->Bodies<BombBall>())
        if (bomb->IsReady() && bomb->IsRun() && sight.Knows(*bomb)) bombs.push_back(bomb);
    std::sort(bombs.begin(), bombs.end(), [&sight](BombBall* a, BombBall* b) { return sight.Fuse(*a) < sight.Fuse(*b); });
    auto blowsSoon = [&sight](BombBall* bomb) { return !bomb->IsSafe() && sight.Fuse(*bomb) <= kBombSoon; };
    for (BombBall* bomb : bombs)
        if (blowsSoon(bomb) && PlanForBomb(bomb)) return;
    std::vector<DuckBall*> ducks;
    for (DuckBall* duck : BallControl::Instance()->DuckBalls())
        if (duck->IsReady() && duck->IsRun() && sight.Knows(*duck) && !UnderButton(duck->Position())) ducks.push_back(duck);
    // A duck under a tentacle's mark before all (it has a second or so), then one under a falling
    // meteorite (a quick rescue is its only way out), then the duck that drowns first; a duck whose life
    // does not run (-1) last. The life that counts is what is left after the work its ring takes: a big
    // duck with a long life may need its ring built before a small duck with less life is saved.
    const std::vector<RingBall*> rings = FreeRings();
    const PlayerSkill* skill = sight.Skill();
    // A person's move: settling at both ends, a drag of about a third of the pond, the pause after it.
    const float secondsPerGesture = skill ? 2 * skill->touchSeconds + 3 / skill->fingerSpeed + skill->restSeconds
                                          : static_cast<float>(dragFrames + restFrames) / 60.0f;
    auto urgency = [&](DuckBall* d) {
        if (UnderStrikeMark(d, sight)) return kUnderStrike;
        if (UnderRock(d, threats)) return kUnderRock;
        float life = sight.Life(*d);
        if (life < 0) return 1e9f;
        return life - secondsPerGesture * static_cast<float>(GesturesToRescue(d, rings));
    };
    std::stable_sort(ducks.begin(), ducks.end(), [&](DuckBall* a, DuckBall* b) { return urgency(a) < urgency(b); });
    // A person keeps a few ducks in mind; the others wait until one of those is done.
    if (skill && ducks.size() > static_cast<size_t>(skill->attention)) ducks.resize(static_cast<size_t>(skill->attention));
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
    bool danger = !ducks.empty() && (sight.Stage(*ducks.front()) >= 2 || urgency(ducks.front()) <= kUnderRock);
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
    // the next big duck finds its ring ready and the pond does not fill with small ones (a new player
    // has not learnt to).
    if (!skill || skill->buildsAhead) PlanMerge(highest);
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
    Begin(Drag(bestA, bestB));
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
    auto hittable = [this](const GameObject* texture, const EnemyBossObjBase* p) { return Surfaced(texture, p) && sight_.SeesBossPart(*p); };
    if (boss->bossBody && hittable(boss->bossBody->textureObj, boss->bossBody)) part = boss->bossBody;
    for (EnemyBossTentacle* t : boss->bossTentacles)
        if (!part && hittable(t->textureObj, t)) part = t;
    if (!part) return false;
    auto rings = FreeRings();
    if (rings.empty()) return false;
    Vec2 at = part->Object().WorldPosition();
    auto nearest = std::min_element(rings.begin(), rings.end(), [at](RingBall* a, RingBall* b) {
        return Vec2::Distance(a->Position(), at) < Vec2::Distance(b->Position(), at);
    });
    Begin(DropOnBoss(*nearest, part));
    return true;
}

std::optional<Vec2> AutoPlayer::DropPoint(const Gesture& g) const {
    if (Ball* target = g.target.Get()) return Seen(*target) + g.dropOffset;
    if (EnemyBossObjBase* part = g.bossPart.Get(); part && part->IsShow()) return part->Object().WorldPosition() + g.dropOffset;
    return std::nullopt;
}

bool AutoPlayer::PlanFor(DuckBall* duck) {
    if (duck->IsHasTentacle()) {
        Begin(DoubleTap(duck));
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
            Begin(Drag(ring, duck));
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
        Begin(Drag(mergeA, mergeB));
        return true;
    }
    // A ring above the level breaks into two of the level below.
    for (RingBall* ring : rings)
        if (!ring->IsUniversal() && ring->Level() > need && ring->Level() > 1) {
            Begin(Break(ring));
            return true;
        }
    return false;
}

bool AutoPlayer::PlanForBomb(BombBall* bomb) {
    // Seconds of fuse from which a bomb gets attention; before that the ducks come first.
    constexpr float kAttendFuse = 7.0f;
    const float fuse = sight_.Fuse(*bomb);
    if (!bomb->IsSafe() && fuse > kAttendFuse) return false;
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
        Begin(Drag(clearing, bomb));
        return true;
    }
    if (!bomb->IsSafe()) {
        // Defuse when a ring is there to clear it, or when it is about to blow anyway (5 s more to find one).
        if (!clearing && fuse > 3.5f) return false;
        Begin(DoubleTap(bomb));
        return true;
    }
    // Defused but no ring of its level: break the smallest bigger ring.
    RingBall* bigger = nullptr;
    for (RingBall* ring : rings)
        if (!ring->IsUniversal() && ring->Level() > bomb->Level() && (!bigger || ring->Level() < bigger->Level())) bigger = ring;
    if (!bigger) return false;
    Begin(Break(bigger));
    return true;
}

AutoPlayer::Gesture AutoPlayer::Drag(Ball* held, Ball* target) {
    Gesture g;
    g.held.Reset(held);
    g.target.Reset(target);
    return g;
}

AutoPlayer::Gesture AutoPlayer::DoubleTap(Ball* body) {
    Gesture g;
    g.held.Reset(body);
    g.doubleTap = true;
    return g;
}

AutoPlayer::Gesture AutoPlayer::Break(Ball* ring) {
    Gesture g;
    g.held.Reset(ring);
    g.breakAfter = true;
    return g;
}

AutoPlayer::Gesture AutoPlayer::DropOnBoss(Ball* ring, EnemyBossObjBase* part) {
    Gesture g;
    g.held.Reset(ring);
    g.bossPart.Reset(part);
    return g;
}

void AutoPlayer::Begin(Gesture g) {
    g.travelFrames = dragFrames;
    if (const PlayerSkill* skill = sight_.Skill()) {
        g.downOffset = sight_.Scatter();
        g.dropOffset = sight_.Scatter();
        g.settleFrames = Frames(skill->touchSeconds);
        g.tapGapFrames = Frames(skill->tapGapSeconds);
        Ball* held = g.held.Get();
        std::optional<Vec2> to = DropPoint(g);
        float distance = held && to ? Vec2::Distance(held->Position(), *to) : 0;
        g.travelFrames = Frames(distance / skill->fingerSpeed);
    }
    gesture_ = g;
    step_ = Step::Down;
}

void AutoPlayer::EndGesture() {
    gesture_.reset();
    step_ = Step::Rest;
    rest_ = restFrames;
}

void AutoPlayer::Advance() {
    Gesture& g = *gesture_;
    Ball* held = g.held.Get();
    if (!held) {
        if (touching_) Touch(kUp, lastWorld_);
        EndGesture();
        return;
    }
    // Every finger-down of a gesture (a tap on a bomb, the re-touch that breaks a ring) is made where the
    // body is now: under a button it would press the button instead, so the gesture is given up.
    if (!touching_ && UnderButton(held->Position())) {
        EndGesture();
        return;
    }
    ++g.frame;
    if (sight_.IsExact()) AdvanceScripted(g, held);
    else AdvancePerson(g, held);
}

void AutoPlayer::AdvanceScripted(Gesture& g, Ball* held) {
    if (g.doubleTap) {
        // down, up, down, up on successive frames: well inside any double-tap window.
        switch (g.frame) {
            case 1: case 3: Touch(kDown, held->Position()); break;
            case 2: case 4: Touch(kUp, held->Position()); break;
            default: EndGesture(); break;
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
        else EndGesture();
        return;
    }
    if (!target) {
        // The target went away (rescued by someone else, drowned): drop the ring where it is.
        Touch(kUp, lastWorld_);
        EndGesture();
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
    EndGesture();
}

void AutoPlayer::AdvancePerson(Gesture& g, Ball* held) {
    const int tap = 3;  // frames a finger stays down for a tap
    if (g.doubleTap || g.breakAfter) {
        // Two touches `tapGapFrames` apart. A double tap taps twice; a break lifts the ring, drops it in
        // place and touches it again (quickly: the ring breaks only right after its drop).
        int first = g.breakAfter ? g.settleFrames : tap;
        int second = first + (g.breakAfter ? std::max(1, g.tapGapFrames / 2) : g.tapGapFrames);
        if (g.frame == 1) Touch(kDown, Seen(*held) + g.downOffset);
        else if (g.frame == 1 + first) Touch(kUp, lastWorld_);
        else if (g.frame == 1 + second) Touch(kDown, Seen(*held) + sight_.Scatter());
        else if (g.frame == 1 + second + tap) Touch(kUp, lastWorld_);
        else if (g.frame > 1 + second + tap) EndGesture();
        return;
    }
    if (g.frame == 1) {
        Touch(kDown, Seen(*held) + g.downOffset);
        step_ = Step::Dragging;
        return;
    }
    // A touch that missed the ring lifts nothing; the player sees it and starts over.
    if (g.frame == 2 && !HandControl::Instance()->currentHoldBall.Is(held)) {
        Touch(kUp, lastWorld_);
        EndGesture();
        return;
    }
    std::optional<Vec2> target = DropPoint(g);
    if (!target) {
        Touch(kUp, lastWorld_);
        EndGesture();
        return;
    }
    // Settle on the ring, travel at the finger's pace toward where the target is seen, settle over it,
    // let go. A duck still swimming in is waited for, as the scripted player does.
    int travelEnd = 1 + g.settleFrames + g.travelFrames;
    int dropAt = travelEnd + g.settleFrames;
    if (g.frame <= 1 + g.settleFrames) return;
    if (g.frame <= travelEnd) {
        float left = static_cast<float>(travelEnd - g.frame + 1);
        Touch(kMove, lastWorld_ + (*target - lastWorld_) / left);
        return;
    }
    Ball* targetBody = g.target.Get();
    if (targetBody && !targetBody->IsReady() && g.frame < dropAt + kMaxHoverFrames) {
        Touch(kMove, *target);
        return;
    }
    if (g.frame < dropAt) {
        Touch(kMove, *target);
        return;
    }
    Touch(kUp, *target);
    EndGesture();
}

}  // namespace fm

#pragma once
// What the game knows of one kind of pond body (ducks, rings, bombs, meteorites, equipment, bullets), so
// that the registry, the game controller's creations, the control protocol, replays and the scripted
// player hold no code of their own per kind. A kind is registered once, with the C++ type of its bodies
// (BodyKinds::Register, from RegisterGameTypes); the registry keeps one list per kind and walks the
// kinds in registration order wherever it takes the pond as a whole (start, stop, clearing, the state).
//
// Bodies arrive as the Behaviour of the kind's own type (the registry lists nothing else), so a kind
// casts them with static_cast. Every call comes from the main thread.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/pond/Ball.h"

namespace fm {

class Behaviour;

class BodyKind {
public:
    // How the combo reward takes the bodies of this kind out of the pond.
    enum class ComboClearing {
        OneByOne,   // ComboClear on the first body, a pause, again, while any is left
        Hidden,     // hidden while the reward runs (they stay registered), shown again after it
        AllAtOnce,  // removed together, without a pause
    };

    virtual ~BodyKind() = default;

    // The kind's name: the "kind" of its entries in the control protocol's state, and the name of the
    // events its bodies report to the game mode ("AppearBomb").
    virtual const char* Name() const = 0;
    // The kind in the records' vocabulary (Ball::BallType), for CreateBall; none for bullets.
    virtual std::optional<Ball::BallType> Type() const { return std::nullopt; }
    // Whether bodies of this kind are made from template `id` (the ids of the wave records and the
    // control protocol's spawn: "Bomb", "Meteorite", "Ring_2", "Duck_1-3").
    virtual bool IsMadeFrom(const std::string& id) const { return false; }

    // ---- in the registry ----
    // The body was listed / taken off its list; the registry's totals follow here.
    virtual void Joined(Behaviour& body) const {}
    virtual void Left(Behaviour& body) const {}
    // The body's own removal (which takes it off its list and gives it back to the pool).
    virtual void Remove(Behaviour& body) const = 0;
    // The game starts or halts the pond; a kind the pond leaves running keeps the defaults.
    virtual void StartRun(Behaviour& body) const {}
    virtual void StopRun(Behaviour& body) const {}
    // The pond's speed factor changed; kinds that keep their own factor until they next read it leave it.
    virtual void FollowTimeScale(Behaviour& body) const {}
    // A blast of this body went off and ended the game (it stays in the pond until the game goes on).
    virtual bool HasBlown(const Behaviour& body) const { return false; }
    // How many bodies of template `id` the pond may hold at once, when this kind limits it.
    virtual std::optional<int> ScreenLimit(const std::string& id) const { return std::nullopt; }
    virtual ComboClearing ComboClearingWay() const { return ComboClearing::OneByOne; }
    // One step of the combo reward's clearing (ComboClearing::OneByOne).
    virtual void ComboClear(Behaviour& body) const { Remove(body); }

    // ---- the game ----
    // Brings a body of template `id` into the running game the way this kind comes (thrown in from a
    // wall, falling from the sky); the game controller's creations start it and nobody waits for it.
    virtual Task<void> Enter(std::string id) const;
    // The control protocol's spawn: a body of template `id` at `world`, there at once (ready, or falling
    // on that point), for staging scenes.
    virtual Task<void> SpawnAt(std::string id, Vec2 world) const;

    // ---- the control protocol and replays ----
    // The list of the state its bodies are written in ("bodies", "meteorites", "equipment"); none: the
    // state leaves them out.
    virtual const char* StateList() const { return nullptr; }
    // Fills the state entry of `body`.
    virtual void DescribeState(const Behaviour& body, nlohmann::json& entry) const {}

    // ---- the scripted player ----
    // Whether a body of this kind is about to take `duck` (the player then rescues it before all else);
    // the player asks only kinds that may ever threaten a duck, and only while they have bodies.
    virtual bool MayThreaten() const { return false; }
    virtual bool Threatens(const Ball& duck) const { return false; }
};

}  // namespace fm

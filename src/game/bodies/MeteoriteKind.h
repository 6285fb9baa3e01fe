#pragma once
// Meteorites in the registry. They come into the game falling on a ready duck (the game announces it to
// the mode: "AppearMeteorite"), the control protocol drops one on a point, template "Meteorite", as many
// at once as maxScreenMeteoriteTotal allows, one whose blast ended the game is taken out when it goes
// on, and the combo reward takes them without smoke. Their state goes into the state's "meteorites"
// (the point it falls on and its height above it). The scripted player sees the shadow: a duck inside
// the blast circle now, or drifting into it before the rock lands, is threatened.
#include "game/pond/BodyKind.h"

namespace fm {

class MeteoriteKind : public BodyKind {
public:
    const char* Name() const override { return "Meteorite"; }
    std::optional<Ball::BallType> Type() const override { return Ball::BallType::Meteorite; }
    bool IsMadeFrom(const std::string& id) const override { return id == "Meteorite"; }

    void Remove(Behaviour& body) const override;
    void StartRun(Behaviour& body) const override;
    void StopRun(Behaviour& body) const override;
    bool HasBlown(const Behaviour& body) const override;
    std::optional<int> ScreenLimit(const std::string& id) const override;

    // Falls on a ready duck among those in the pond when it was asked for, or deep inside the pond;
    // nothing when the pond has no duck.
    Task<void> Enter(std::string id) const override;
    Task<void> SpawnAt(std::string id, Vec2 world) const override;

    const char* StateList() const override { return "meteorites"; }
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override;

    bool MayThreaten() const override { return true; }
    bool Threatens(const Ball& duck) const override;
};

}  // namespace fm

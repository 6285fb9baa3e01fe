#pragma once
// Which controller plays each game mode, and the mode's name (the control protocol's state and the
// replays write modes by name). Each folder that brings a mode registers it once at start (from its
// Register…Types function); the game controller asks here for the mode of the current game.
// Controllers are scene singletons, so a mode is registered as the way to reach it, never as a pointer
// that could outlive its object; the game controller keeps an answer only until the next registration
// (Revision) or a change of mode.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/control/ConfigData.h"

namespace fm {

class IGameMode;

class GameModes {
public:
    using Provider = std::function<IGameMode*()>;

    static void Register(ConfigData::GameMode mode, const std::string& name, Provider provider);
    // The mode's controller. A mode nobody registered is played as the endless game, with one error
    // logged, so a missing registration shows at once instead of crashing later.
    static IGameMode& Get(ConfigData::GameMode mode);
    // The registered name of `mode` ("" for none), and the mode registered under `name`.
    static std::string Name(ConfigData::GameMode mode);
    static std::optional<ConfigData::GameMode> ByName(const std::string& name);
    // Counts the registrations, so whoever keeps what Get answered knows when to ask again.
    static uint64_t Revision() { return revision_; }

private:
    static inline uint64_t revision_ = 0;
};

}  // namespace fm

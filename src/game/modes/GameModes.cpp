/*
 * Keeps one provider per game mode in a fixed table and calls it on each lookup, falling back to
 * the shared endless mode when the provider is absent or returns null.
 */
#include "game/modes/GameModes.h"

#include <array>

#include "engine/Log.h"
#include "game/modes/EndlessMode.h"

namespace fm {
namespace {

constexpr size_t kModeCount = 3;

std::array<GameModes::Provider, kModeCount>& Providers() {
    // A function-local static is built on first use, so registration works however early it runs.
    static std::array<GameModes::Provider, kModeCount> providers;
    return providers;
}

size_t IndexOf(ConfigData::GameMode mode) { return static_cast<size_t>(mode); }

}  // namespace

void GameModes::Register(ConfigData::GameMode mode, Provider provider) {
    if (IndexOf(mode) < kModeCount) Providers()[IndexOf(mode)] = std::move(provider);
}

IGameMode& GameModes::Get(ConfigData::GameMode mode) {
    size_t index = IndexOf(mode);
    if (index < kModeCount && Providers()[index])
        if (IGameMode* found = Providers()[index]()) return *found;
    static std::array<bool, kModeCount> reported{};
    // Logged once per mode, since lookups repeat; an index outside the table falls back without a
    // log line.
    if (index < kModeCount && !reported[index]) {
        reported[index] = true;
        Log::Error("game mode {} has no controller registered; it is played as the endless game", static_cast<int>(index));
    }
    return EndlessMode::Shared();
}

}  // namespace fm

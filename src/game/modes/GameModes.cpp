/*
 * Keeps a table of game modes indexed by mode number, each with a name and a provider that returns
 * its controller. Get asks the provider on each call and falls back to the endless mode when there
 * is none or it returns null.
 */
#include "game/modes/GameModes.h"

#include <set>
#include <vector>

#include "engine/Log.h"
#include "game/modes/EndlessMode.h"

namespace fm {
namespace {

struct Entry {
    std::string name;
    GameModes::Provider provider;
};

// By the mode's number (ConfigData::GameMode); a mode nobody registered has an empty entry. Filled from
// main (RegisterAllTypes), never during static initialisation; asked many times a frame.
std::vector<Entry> entries;

std::vector<Entry>& Entries() { return entries; }

size_t IndexOf(ConfigData::GameMode mode) { return static_cast<size_t>(mode); }

}  // namespace

// Registering a mode again replaces its entry. Mode 4 on an empty table makes five entries, with 0
// to 3 left empty.
void GameModes::Register(ConfigData::GameMode mode, const std::string& name, Provider provider) {
    if (IndexOf(mode) >= Entries().size()) Entries().resize(IndexOf(mode) + 1);
    Entries()[IndexOf(mode)] = {name, std::move(provider)};
    ++revision_;
}

IGameMode& GameModes::Get(ConfigData::GameMode mode) {
    size_t index = IndexOf(mode);
    if (index < Entries().size() && Entries()[index].provider)
        if (IGameMode* found = Entries()[index].provider()) return *found;
    // Remembers the modes already logged, so repeated requests do not flood the log.
    static std::set<size_t> reported;
    if (reported.insert(index).second) {
        Log::Error("game mode {} has no controller registered; it is played as the endless game", static_cast<int>(index));
    }
    return EndlessMode::Shared();
}

std::string GameModes::Name(ConfigData::GameMode mode) {
    size_t index = IndexOf(mode);
    return index < Entries().size() ? Entries()[index].name : std::string();
}

std::optional<ConfigData::GameMode> GameModes::ByName(const std::string& name) {
    // Unregistered modes have empty names, so an empty search would match the first gap in the
    // table.
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < Entries().size(); ++i)
        if (Entries()[i].name == name) return static_cast<ConfigData::GameMode>(i);
    return std::nullopt;
}

}  // namespace fm

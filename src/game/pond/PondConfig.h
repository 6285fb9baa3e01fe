#pragma once
// The global tuning record as the pond reads it. Before the records are loaded (or in a tool that has
// none) the pond falls back to a record of defaults instead of dereferencing nothing.
namespace fm {

class GameConfigData;

const GameConfigData& PondConfig();

}  // namespace fm

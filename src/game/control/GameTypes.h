#pragma once
// Registers every behaviour type that object templates may name and every configuration record type,
// once at start, before the first template or record is read.
namespace fm {

void RegisterGameTypes();

}  // namespace fm

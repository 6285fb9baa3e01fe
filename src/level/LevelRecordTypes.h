#pragma once
// Registers the level mode's configuration record types (the level wave record is registered with the
// other wave records).
namespace fm {

void RegisterLevelRecordTypes();

}  // namespace fm

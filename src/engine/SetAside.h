#pragma once
// Moving a file that cannot be used out of the way, never deleting it and never replacing another copy:
// `path` becomes `path.<reason>-<UTC yyyymmdd-hhmmss>`, with `-2`, `-3`, … when a copy of that second
// exists already. Companion files (a database's -wal and -shm) move with it under the same new name.
#include <initializer_list>
#include <optional>
#include <string>

namespace fm {

// Returns the new name, or nothing with `errnum` set (the file then stays where it was).
std::optional<std::string> SetAsideFile(const std::string& path, const std::string& reason, int& errnum,
                                        std::initializer_list<const char*> companions = {});

}  // namespace fm

#pragma once
// Helpers for tests that change a replay on purpose and need it to pass its checksum again.
#include <string>

#include "app/ReplayChecksum.h"
#include "app/ReplayFile.h"

namespace fm::test {

// The replay text with its check line made anew for what it now holds.
inline std::string Resealed(const std::string& text) {
    size_t check = text.rfind("check ");
    std::string body = check == std::string::npos ? text : text.substr(0, check);
    return body + Replay::CheckLine(ReplayChecksum::Add(ReplayChecksum::kStart, body.data(), body.size()));
}

}  // namespace fm::test

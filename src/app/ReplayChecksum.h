#pragma once
// The checksum that closes a replay: FNV-1a over every byte before the "check" line, written as 16 hex
// digits. Any change to a byte changes it. Plain arithmetic with no allocation, so the crash handler can
// keep it running and write it too.
#include <cstddef>
#include <cstdint>

namespace fm {

struct ReplayChecksum {
    static constexpr uint64_t kStart = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;
    static constexpr size_t kDigits = 16;

    static constexpr uint64_t Add(uint64_t hash, const char* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kPrime;
        return hash;
    }
    // Writes the 16 lower-case hex digits of `hash` to `out` (no terminator).
    static constexpr void Hex(uint64_t hash, char* out) {
        for (size_t i = 0; i < kDigits; ++i) out[kDigits - 1 - i] = "0123456789abcdef"[(hash >> (4 * i)) & 0xf];
    }
};

}  // namespace fm

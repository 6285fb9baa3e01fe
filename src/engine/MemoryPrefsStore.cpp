/*
 * Reads typed values from an in-memory map, giving the fallback when the key is missing or holds
 * another type.
 */
#include "engine/MemoryPrefsStore.h"

namespace fm {

int MemoryPrefsStore::GetInt(const std::string& key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion takes place: a key last set with SetFloat to 2.0 reads here as the fallback,
    // not 2.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float MemoryPrefsStore::GetFloat(const std::string& key, float fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string MemoryPrefsStore::GetString(const std::string& key, const std::string& fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

}  // namespace fm

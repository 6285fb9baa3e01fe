#include "engine/browser/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace fm {
namespace {

// Each call answers false (or nothing) when the page may not use storage at all or the storage is full;
// the store then keeps the change and tries again.
// clang-format off
EM_JS(char*, JsStorageGet, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) { return 0; }
});

EM_JS(int, JsStorageSet, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});

EM_JS(int, JsStorageRemove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});

// The keys with the prefix, joined by "\n" (keys of ours never hold one).
EM_JS(char*, JsStorageKeys, (const char* prefix), {
    try {
        const start = UTF8ToString(prefix);
        const keys = [];
        for (let i = 0; i < window.localStorage.length; ++i) {
            const key = window.localStorage.key(i);
            if (key !== null && key.startsWith(start) && key.indexOf("\n") < 0) keys.push(key);
        }
        const joined = keys.join("\n");
        const size = lengthBytesUTF8(joined) + 1;
        const text = _malloc(size);
        stringToUTF8(joined, text, size);
        return text;
    } catch (e) { return 0; }
});
// clang-format on

std::optional<std::string> Take(char* text) {
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

class LocalStorage : public TextStorage {
public:
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) override {
        std::vector<std::string> keys;
        std::optional<std::string> joined = Take(JsStorageKeys(prefix.c_str()));
        if (!joined || joined->empty()) return keys;
        size_t from = 0;
        for (size_t at; (at = joined->find('\n', from)) != std::string::npos; from = at + 1) keys.push_back(joined->substr(from, at - from));
        keys.push_back(joined->substr(from));
        return keys;
    }
    std::optional<std::string> Get(const std::string& key) override { return Take(JsStorageGet(key.c_str())); }
    bool Set(const std::string& key, const std::string& value) override { return JsStorageSet(key.c_str(), value.c_str()) != 0; }
    bool Remove(const std::string& key) override { return JsStorageRemove(key.c_str()) != 0; }
};

}  // namespace

std::unique_ptr<TextStorage> OpenBrowserStorage() { return std::make_unique<LocalStorage>(); }

}  // namespace fm

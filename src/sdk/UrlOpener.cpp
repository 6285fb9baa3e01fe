#include "sdk/UrlOpener.h"

#include <SDL.h>

namespace fm {

UrlOpener SystemUrlOpener() {
    return [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

std::string FileUrl(const std::filesystem::path& path) {
    std::string url = "file://";
    const std::string raw = std::filesystem::absolute(path).string();
    static const char* kHex = "0123456789ABCDEF";
    // Unsigned, so a byte above 0x7F cannot give a negative index into kHex.
    for (unsigned char c : raw) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) url += char(c);
        else { url += '%'; url += kHex[c >> 4]; url += kHex[c & 15]; }
    }
    return url;
}

}  // namespace fm

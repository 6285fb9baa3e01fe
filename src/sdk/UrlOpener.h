#pragma once
// Opening an address or a folder with the desktop's own program (the browser, the file manager). The
// stand-ins take an opener so that tests can record what would have been opened instead of opening it.
#include <filesystem>
#include <functional>
#include <string>

namespace fm {

using UrlOpener = std::function<bool(const std::string& url)>;

// SDL_OpenURL: true when the desktop accepted the address.
UrlOpener SystemUrlOpener();
std::string FileUrl(const std::filesystem::path& path);

}  // namespace fm

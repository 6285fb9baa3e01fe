#pragma once
// Pictures made while the game runs (downloaded portraits), served under a key like any art file, so a
// UiImage shows one by its key. A key is meant to name one picture for the whole run: putting another
// picture under a key already drawn keeps the first one on screen.
#include <SDL.h>

#include <memory>
#include <string>

namespace fm {

class RuntimePictures {
public:
    static void Put(const std::string& key, std::shared_ptr<SDL_Surface> picture);
    // Empty when no picture was put under the key.
    static std::shared_ptr<SDL_Surface> Get(const std::string& key);
    static void Clear();
};

}  // namespace fm

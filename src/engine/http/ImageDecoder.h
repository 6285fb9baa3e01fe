#pragma once
// Pictures received from the network (leaderboard portraits): PNG or JPEG only, decoded by SDL_image
// from memory. The size the header declares is checked before decoding, so a small file that claims a
// huge picture is refused instead of allocating it.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpResult.h"

namespace fm {

// A decoded picture; shared so that it can travel from the worker to the main thread.
using Image = std::shared_ptr<SDL_Surface>;

// A downloaded picture: decoded, and the bytes as received (for a cache on disk). Cheap to copy.
struct ImageDownload {
    Image image;
    std::shared_ptr<const std::string> bytes;
};

struct ImageBounds {
    int maxWidth = 2048;
    int maxHeight = 2048;
};

// Safe on any thread once InitImageDecoding has run on the main thread.
HttpResult<Image> DecodeImage(std::string_view bytes, ImageBounds bounds = {});
void InitImageDecoding();

}  // namespace fm

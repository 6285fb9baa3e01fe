/*
 * Turns a portrait's address into a picture key, trying memory, then the disk, then a download.
 * Fetch registers the caller in waiting_, and both the disk and the download path end in Finish,
 * which remembers the key and calls everyone who waited for that address. Pictures are put into
 * RuntimePictures before Finish runs, so a key handed out can be shown at once. A downloaded
 * picture is shrunk and cut round before it is kept, so the disk copies are used as they are.
 */
#include "services/PortraitCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/gfx/RuntimePictures.h"
#include "engine/http/HttpClient.h"

namespace fm {
namespace fs = std::filesystem;
namespace {

// The result names files that later runs look for, so it must stay the same between runs and
// builds; changing a constant here would leave the stored portraits unfound.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the closing zero. Padding keeps the names equally long: 0xab becomes
    // 00000000000000ab.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

// Rows show portraits in a round frame: everything outside the circle the picture's box holds is clear.
void CutToCircle(SDL_Surface* s) {
    float cx = s->w / 2.0f, cy = s->h / 2.0f, r = std::min(cx, cy);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond width times four bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Measured from the pixel's centre: with r = 80, a pixel at distance 79.5 keeps half
            // its alpha, one at 80 or more becomes clear, and one at 79 or less is unchanged.
            float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);  // one pixel of soft edge
            uint32_t alpha = static_cast<uint32_t>((row[x] >> 24) * edge);
            row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
        }
    }
}

// A round copy no larger than kMaxSide on its longer side, in the renderer's format.
Image Shrink(const Image& picture) {
    // The conversion makes a new surface, so cutting the circle leaves the caller's picture alone,
    // and it guarantees the 32-bit layout with alpha on top that CutToCircle reads.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    int longer = std::max(argb->w, argb->h);
    SDL_Surface* small = argb;
    if (longer > PortraitCache::kMaxSide) {
        // Keeps the proportions: 640 x 320 becomes 160 x 80. For very thin pictures the division
        // gives 0 (1000 x 3), so each side is held to at least 1.
        int w = std::max(1, argb->w * PortraitCache::kMaxSide / longer);
        int h = std::max(1, argb->h * PortraitCache::kMaxSide / longer);
        small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (small && SDL_SoftStretchLinear(argb, nullptr, small, nullptr) != 0) {
            SDL_FreeSurface(small);
            small = nullptr;
        }
        // Once a scaled copy was tried the converted surface is done with, whether or not that
        // worked. Without scaling, small is that same surface and the returned Image frees it.
        SDL_FreeSurface(argb);
    }
    if (!small) return nullptr;
    CutToCircle(small);
    return Image(small, SDL_FreeSurface);
}

}  // namespace

std::string PortraitCache::KeyOf(const std::string& url) { return "Runtime/Portraits/" + Hex(Fnv1a(url)); }

fs::path PortraitCache::FileOf(const std::string& url) const { return Folder() / (Hex(Fnv1a(url)) + ".png"); }

fs::path PortraitCache::Folder() const {
    const fs::path& data = App::Current().GetOptions().dataDir;
    return data.empty() ? fs::path() : data / "portraits";
}

void PortraitCache::Fetch(const std::string& url, Done done) {
    if (auto it = memory_.find(url); it != memory_.end()) {
        done(it->second);
        return;
    }
    if (!IsHttpAddress(url)) {
        Log::Error("portrait \"{}\": {} no http(s) address", RedactUrl(url), HttpErrorKindName(HttpError::Kind::Transport));
        done(std::nullopt);
        return;
    }
    std::vector<Done>& waiters = waiting_[url];
    // The caller is registered before the disk is tried, because Finish delivers through this
    // list; on a disk hit done therefore runs inside this call.
    waiters.push_back(std::move(done));
    // A second request for the same address just joins the list, so one download serves all of its
    // rows.
    if (waiters.size() > 1) return;  // already on its way
    std::string key = KeyOf(url);
    if (LoadFromDisk(url, key)) return;
    Download(url, key);
}

bool PortraitCache::LoadFromDisk(const std::string& url, const std::string& key) {
    if (Folder().empty()) return false;
    fs::path file = FileOf(url);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    if (fs::file_size(file, ec) > HttpClient::ImageLimits().maxBodyBytes || ec) {
        Log::Error("portrait cache {}: too large; downloading it again", file.filename().string());
        // Removing a file that cannot be used lets the download that follows write a good one
        // under the same name.
        fs::remove(file, ec);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    HttpResult<Image> decoded = DecodeImage(bytes.str(), {kMaxSide, kMaxSide});
    if (!decoded) {
        Log::Error("portrait cache {}: {}; downloading it again", file.filename().string(), decoded.Error().message);
        fs::remove(file, ec);
        return false;
    }
    RuntimePictures::Put(key, decoded.Value());
    Finish(url, key);
    return true;
}

void PortraitCache::Download(const std::string& url, const std::string& key) {
    // The answer can arrive after this object is gone, so the callback holds a Ref and checks it
    // rather than using this.
    Ref<PortraitCache> self(this);
    HttpClient::Of(App::Current()).GetImage(url).Then([self, url, key](const HttpResult<ImageDownload>& result) {
        PortraitCache* cache = self.Get();
        if (cache) cache->Store(url, key, result);
    });
}

void PortraitCache::Store(const std::string& url, const std::string& key, const HttpResult<ImageDownload>& result) {
    if (!result) {
        const HttpError& e = result.Error();
        Log::Error("portrait \"{}\": {} {}", RedactUrl(url), HttpErrorKindName(e.kind), e.message);
        Finish(url, std::nullopt);
        return;
    }
    Image small = Shrink(result.Value().image);
    if (!small) {
        Log::Error("portrait \"{}\": {} cannot be converted ({})", RedactUrl(url), HttpErrorKindName(HttpError::Kind::BadBody),
                   SDL_GetError());
        Finish(url, std::nullopt);
        return;
    }
    RuntimePictures::Put(key, small);
    // Failing to write is logged and no more; the waiters still get the picture from memory.
    SaveToDisk(url, small);
    Finish(url, key);
}

// Written aside and renamed, so a run stopped halfway never leaves half a picture.
void PortraitCache::SaveToDisk(const std::string& url, const Image& picture) {
    fs::path folder = Folder();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path file = FileOf(url);
    fs::path temp = file;
    temp += ".part";
    if (IMG_SavePNG(picture.get(), temp.string().c_str()) == 0) fs::rename(temp, file, ec);
    // A failed save leaves ec clear, so the file itself is looked for as well; the unfinished
    // .part file is then removed.
    if (ec || !fs::exists(file)) {
        Log::Error("portrait cache {}: cannot be written", file.filename().string());
        fs::remove(temp, ec);
    }
}

void PortraitCache::Finish(const std::string& url, std::optional<std::string> key) {
    // Failures are not remembered, so the next Fetch of the address tries again.
    if (key) memory_[url] = *key;
    auto it = waiting_.find(url);
    if (it == waiting_.end()) return;
    // The list is taken out of the map before the callbacks run: one of them may call Fetch for
    // the same address, which would otherwise change the vector during the loop.
    std::vector<Done> waiters = std::move(it->second);
    waiting_.erase(it);
    for (Done& done : waiters) done(key);
}

}  // namespace fm

/*
 * Compares the draw records of two frames and reduces the differences to a few screen rectangles.
 * ChangedRegions skips the equal start through FirstChangedRecord, collects old and new bounds of
 * each differing record, and lets Merge join them. It falls back to the whole screen where
 * separate regions cannot be told or would not pay.
 */
#include "engine/gfx/DamageRegions.h"

#include <algorithm>
#include <cstdint>

namespace fm {
namespace {

constexpr size_t kMostRectsBeforeMerging = 64;  // beyond this many changes a full redraw is as cheap
constexpr double kFullRedrawShare = 0.6;        // of the screen's area

int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Merges overlapping rectangles, then the pairs whose union wastes least until `most` are left.
void Merge(std::vector<SDL_Rect>& rects, size_t most) {
    // The search starts over after each join, because the larger rectangle may now touch one that
    // was already passed.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (SDL_HasIntersection(&rects[i], &rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (rects.size() > most) {
        size_t bi = 0, bj = 1;
        int64_t bestWaste = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // Waste is the area the union adds: two 10 x 10 squares with a gap of 10 between
                // them make 30 x 10, so 300 - 200 = 100.
                int64_t waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (waste < bestWaste) bestWaste = waste, bi = i, bj = j;
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        // With the present size as the limit, this call only joins overlaps and does not enter the
        // second loop.
        Merge(rects, rects.size());  // the new union may now overlap others
    }
}

bool SameRecord(const Graphics::DrawRecord& a, const Graphics::DrawRecord& b) {
    return a.hash == b.hash && SDL_RectEquals(&a.bounds, &b.bounds);
}

}  // namespace

size_t FirstShownRecord(const std::vector<Graphics::DrawRecord>& records) {
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].coversScreen) return i;
    return 0;
}

size_t FirstChangedRecord(const std::vector<Graphics::DrawRecord>& shown, const std::vector<Graphics::DrawRecord>& next) {
    const size_t common = std::min(shown.size(), next.size());
    // Records before the last opaque full-screen picture are hidden, but only those hidden in both
    // frames may be skipped, hence the smaller index: 3 and 5 start the comparison at 3.
    size_t i = std::min({FirstShownRecord(shown), FirstShownRecord(next), common});
    while (i < common && SameRecord(shown[i], next[i])) ++i;
    return i;
}

std::vector<SDL_Rect> ChangedRegions(const std::vector<Graphics::DrawRecord>& shown,
                                     const std::vector<Graphics::DrawRecord>& next, const SDL_Rect& screen,
                                     size_t maxRegions) {
    const std::vector<SDL_Rect> whole{screen};
    // Records are paired by index, so an added or dropped call leaves no reliable pairs.
    if (shown.size() != next.size()) return whole;
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect visible;
        if (SDL_IntersectRect(&r, &screen, &visible)) rects.push_back(visible);
    };
    for (size_t i = FirstChangedRecord(shown, next); i < next.size(); ++i) {
        if (SameRecord(shown[i], next[i])) continue;
        if (SDL_RectEmpty(&next[i].bounds) && SDL_RectEmpty(&shown[i].bounds)) return whole;  // a clip changed
        // Both places count: a picture that moved uncovers its old bounds and covers its new ones.
        add(shown[i].bounds);
        add(next[i].bounds);
        if (rects.size() > kMostRectsBeforeMerging) return whole;
    }
    if (rects.empty()) return rects;
    // Merge needs a limit of at least 1, since with 0 it would look for a pair when one rectangle
    // is left.
    Merge(rects, std::max<size_t>(1, maxRegions));
    // No two rectangles overlap after Merge, so the sum counts no pixel twice.
    int64_t covered = 0;
    for (const auto& r : rects) covered += Area(r);
    if (static_cast<double>(covered) > kFullRedrawShare * static_cast<double>(Area(screen))) return whole;
    return rects;
}

}  // namespace fm

#pragma once
// The player's portrait on the leaderboard: the duck dress the player wears, drawn from the shop's own
// icon of it on the pond's water colour, as a small square PNG (the board cuts portraits round). It
// changes when the player changes dress, so the server is sent a new one only then.
#include <filesystem>
#include <string>

namespace fm::PlayerPortrait {

constexpr int kSide = 128;  // pixels; rows show portraits at 120 canvas units

// The shop icon of the dress the player wears; the default dress's when the chosen one is not in the shop.
std::string WornDressIcon();
// PNG bytes of the portrait for the icon `iconKey` ("Assets/Art/shop/..."); empty, with `error` set,
// when the art is missing or cannot be drawn.
std::string Render(const std::filesystem::path& assetsDir, const std::string& iconKey, std::string& error);

}  // namespace fm::PlayerPortrait

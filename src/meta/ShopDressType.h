#pragma once
// The two kinds of dress the shop sells (the shop menu's tabs).
namespace fm {

enum class ShopDressType : int { Duck = 0, Ring = 1 };

}  // namespace fm

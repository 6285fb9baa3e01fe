#pragma once
// Small 2D math used across the engine: vectors, colours and the heading convention.
#include <cmath>

namespace fm {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float LengthSquared() const { return x * x + y * y; }
    Vec2 Normalized() const { float l = Length(); return l > 0 ? Vec2{x / l, y / l} : Vec2{}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// The game's pi: headings turn into directions with this exact value so that replays agree.
inline constexpr float kPi = 3.1415927f;

// A pixel coordinate or length as a whole number (truncated toward zero). Anything beyond any screen is
// held at +-2^24 and NaN becomes 0, so sizes and positions from bad data cannot overflow the conversion.
inline int ClampedPixels(float v) {
    constexpr float kLimit = 16777216.0f;
    if (!(v == v)) return 0;
    return static_cast<int>(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
}

inline Vec2 HeadingToDirection(int degrees) {
    float rad = static_cast<float>(degrees) * kPi / 180.0f;
    return {std::cos(rad), std::sin(rad)};
}

// Rotates v counter-clockwise by the given angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) {
        // Most objects are not turned: the same arithmetic with cos 1 and sin +-0 (the sign of a zero
        // angle kept), without computing them.
        const float s = std::copysign(0.0f, degrees);
        return {v.x - v.y * s, v.x * s + v.y};
    }
    float rad = degrees * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace fm

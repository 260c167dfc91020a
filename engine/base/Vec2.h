// A point or vector in the 800×480 design space (y upwards).
#pragma once

#include <cmath>

namespace qh {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    /// The unit vector at `degrees`, counter-clockwise from the positive x axis.
    static Vec2 fromAngle(float degrees) {
        const float r = degrees * kRadiansPerDegree;
        return {std::cos(r), std::sin(r)};
    }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// Degrees counter-clockwise from the positive x axis, in (-180, 180]; 0 for the zero vector.
    float angle() const { return std::atan2(y, x) / kRadiansPerDegree; }
    /// This vector turned by `degrees` counter-clockwise about the origin.
    Vec2 rotated(float degrees) const {
        const float r = degrees * kRadiansPerDegree;
        const float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
    /// The unit vector of the same direction; the zero vector stays zero, having none.
    Vec2 normalized() const {
        const float l = length();
        return l == 0 ? Vec2() : Vec2(x / l, y / l);
    }

private:
    static constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
};

} // namespace qh

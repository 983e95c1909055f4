/*
 * Provides the arithmetic that positions, rotations and colours are built from, passed by value
 * and mostly usable in constant expressions. Quaternions are made from axis angles, Euler angles
 * or a view direction, combined by multiplication, and applied to a Vec3 with operator*. Rotation
 * and Inverse assume unit length, which the factories get from unit axes or by normalising. The ==
 * operators compare numerically, while BitEqual compares representations.
 */
#pragma once
// Small value types for the engine layer: vectors, quaternions, colours.
// Conventions: left-handed, y up, z forward; angles in degrees at the API,
// Euler order z, then x, then y (roll, pitch, yaw) as common engines use.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Starts at zero. Division does not guard against a zero divisor, so the result is then infinite
// or NaN.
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
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Exact comparison with no tolerance: 0 equals -0, and a vector holding NaN does not equal
  // itself.
  constexpr bool operator==(const Vec3&) const = default;
  // Avoids the square root, which is enough for comparing lengths or testing for near zero; limits
  // must then be squared too.
  float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  // A vector of length 1e-9 or less becomes zero instead of being divided by almost nothing, so
  // callers that need a direction must test for a zero result.
  Vec3 Normalized() const {
    const float l = Length();
    return l > 1e-9f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: Cross(Up, Forward) is Right, and swapping the arguments gives Left.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component, unlike Dot, which sums the products.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped, so values outside 0..1 extrapolate: from 0 to 10 at 1.5 each component gives
// 15. Use Clamp01 first where that is unwanted.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A rotation with vector part x, y, z and scalar part w. The default w of 1 makes a new Quat the
// identity instead of an invalid all-zero value.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  constexpr bool operator==(const Quat&) const = default;

  // The right operand acts first: (a * b) * v equals a * (b * v) up to rounding, so swapping the
  // factors generally changes the result.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates with two cross products instead of building a matrix; the quaternion must have unit
  // length. For a quarter turn about y, u is (0, 0.7071, 0) and w is 0.7071. Forward gives t =
  // (1.4142, 0, 0), so the sum is (0, 0, 1) + (1, 0, 0) + (0, 0, -1), which is Right.
  Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  // A quaternion too short to divide by becomes the identity, so the result is still a usable
  // rotation.
  Quat Normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }

  static Quat AngleAxis(float degrees, Vec3 axis) { return AngleAxisUnit(degrees, axis.Normalized()); }
  // About an axis already of unit length, used as it is.
  static Quat AngleAxisUnit(float degrees, Vec3 a) {
    // Quaternions store half the angle, since it enters twice when a vector is rotated: 90 degrees
    // gives sine and cosine of 0.7071.
    const float h = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Rotation by z, then x, then y, in degrees. The unit axes normalise to
  // themselves, so they are used as they are.
  static Quat Euler(float xDeg, float yDeg, float zDeg) {
    // Read from right to left: the z factor is applied first and y last. EulerAngles depends on
    // this order.
    return AngleAxisUnit(yDeg, Vec3::Up()) * AngleAxisUnit(xDeg, Vec3::Right()) *
           AngleAxisUnit(zDeg, Vec3::Forward());
  }
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Degrees in 0..360, the inverse of Euler() up to equivalent angles.
  Vec3 EulerAngles() const;
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // t is clamped to 0..1, unlike in the Lerp functions.
  static Quat Slerp(Quat a, Quat b, float t);
  static float Angle(Quat a, Quat b);
};

// Bit for bit: -0 differs from 0, and a NaN equals itself.
inline bool BitEqual(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool BitEqual(Vec3 a, Vec3 b) {
  return BitEqual(a.x, b.x) && BitEqual(a.y, b.y) && BitEqual(a.z, b.z);
}
// Compares components, so q and -q differ here although they rotate alike.
inline bool BitEqual(Quat a, Quat b) {
  return BitEqual(a.x, b.x) && BitEqual(a.y, b.y) && BitEqual(a.z, b.z) && BitEqual(a.w, b.w);
}

// Channels are floats with 1 as full intensity and are not clamped. The default is opaque black.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  // "#RRGGBB" or "#RRGGBBAA"; false on anything else.
  static bool FromHex(const char* text, Color& out);
};

// Blends alpha along with the other channels and leaves t unclamped.
constexpr Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform

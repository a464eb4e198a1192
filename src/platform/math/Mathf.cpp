/*
 * Implements the math helpers as free functions; state that must last between calls, such as the
 * SmoothDamp velocity, belongs to the caller. Degenerate directions follow one path: Normalized
 * returns an exact zero vector, which the quaternion builders compare against to fall back to
 * Identity. Quaternion blends first flip one input when needed, so they take the shorter arc.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtx/quaternion.hpp>

namespace platform::math {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero. Reversed ranges work too: (20, 10, 15) gives -5 / -10
// = 0.5.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float Repeat(float t, float length) {
    // Using floor makes negative input wrap upward: -30 with length 360 gives -30 + 360 = 330. The
    // clamp absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float a, float b) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way round.
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

bool Approximately(float a, float b) {
    // The tolerance is relative for large values, about 0.001 at 1000, with a fixed floor so that
    // values near zero can still match.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDelta is negative, where the first test fails and d / len
    // would be 0 / 0.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float Magnitude(const Vec3& v) { return glm::length(v); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3{0, 0, 0};
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength ? v / len * maxLength : v;
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

// The caller must keep velocity between calls and pass it back, since each step reads and rewrites
// it.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime) {
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) by a rational polynomial: x = 1 gives 1 / 2.715 = 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 c = current - target;
    // k needs the old velocity, so it is computed before velocity is overwritten.
    Vec3 k = (velocity + omega * c) * deltaTime;
    velocity = (velocity - omega * k) * e;
    return target + (c + k) * e;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float c = current - target;
    float k = (velocity + omega * c) * deltaTime;
    velocity = (velocity - omega * k) * e;
    return target + (c + k) * e;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3{0, 0, 0}) return Identity;
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quat Euler(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order.
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}

Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read back as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 EulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    auto at = [&](int r, int c) { return m[c][r]; };
    // For Y * X * Z, row 1, column 2 holds -sin(x). The clamp keeps asin in its domain.
    float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = ±90 degrees cos(x) vanishes and y and z turn about the same axis. The other branch
    // puts the whole turn into y: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3{0, 0, 0}) return Identity;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // forward parallel to up: any right axis perpendicular to forward will do
        r = glm::cross(std::fabs(f.y) < 0.9f ? Up : Forward, f);
    }
    r = glm::normalize(r);
    // Rebuilding up from f and r makes the basis orthonormal even when the given up is not
    // perpendicular to forward.
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns
    return glm::normalize(glm::quat_cast(basis));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; a negative dot product means the blend would go the long way
    // round.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
           a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Angles below roughly
    // 0.16 degrees count as 0, so RotateTowards then returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f || angle <= maxDegrees) return to;
    // Fraction of the arc to cover: 30 of 90 degrees gives t = 1/3.
    float t = maxDegrees / angle;
    Quat bb = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::slerp(from, bb, t));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3{0, 0, 0} || b == Vec3{0, 0, 0}) return Identity;
    // glm::rotation expects unit vectors, hence the normalised copies.
    return glm::rotation(a, b);
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHtmlColor(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    std::string s(text + 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha stays 1 when only six digits are given.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has parsed, so a failure leaves out untouched. "#FF8000"
    // gives (1, 128/255, 0, 1).
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string ToHtmlStringRGBA(const Color& c) {
    // 0.5 scales to 127.5 and rounds to the even 128, printed as 80. The clamps hold each channel
    // to two digits, so eight digits and the terminator fill buf exactly.
    auto byte = [](float v) { return Clamp(RoundToInt(Clamp01(v) * 255.0f), 0, 255); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return buf;
}

} // namespace platform::math

// Scalar, vector, quaternion and colour helpers with the engine's conventions:
// left-handed, y up, z forward; a positive rotation about +y turns +z toward +x;
// Euler angles compose as q = Y * X * Z (roll first, then pitch, then yaw) and read back in [0, 360).
#pragma once

#include "platform/math/Types.h"

#include <string>

namespace platform::math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Quat Identity{1, 0, 0, 0};

// --- scalars -------------------------------------------------------------------------------
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t); ///< t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v); ///< 0 when a == b
float MoveTowards(float current, float target, float maxDelta); ///< never overshoots
float Sign(float v);                                           ///< Sign(0) = +1
float Repeat(float t, float length);                           ///< t wrapped into [0, length)
float DeltaAngle(float a, float b);                            ///< shortest b - a in [-180, 180]
int RoundToInt(float v);                                       ///< ties to even
int FloorToInt(float v);
int CeilToInt(float v);
bool Approximately(float a, float b);

// --- vectors -------------------------------------------------------------------------------
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Magnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& v); ///< zero for very short vectors
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
float Angle(const Vec3& from, const Vec3& to); ///< degrees, 0..180
/// Critically damped spring (Game Programming Gems 4, 1.10) without a speed limit.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// --- quaternions ---------------------------------------------------------------------------
Quat AngleAxis(float degrees, const Vec3& axis);
Quat Euler(float x, float y, float z); ///< degrees, q = Y * X * Z
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q); ///< each in [0, 360)
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0}); ///< zero forward: identity
Quat Lerp(const Quat& a, const Quat& b, float t); ///< normalised blend along the shorter arc
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Inverse(const Quat& q);
float Angle(const Quat& a, const Quat& b); ///< degrees
Vec3 Rotate(const Quat& q, const Vec3& v);

// --- colours -------------------------------------------------------------------------------
Color Lerp(const Color& a, const Color& b, float t);
/// Parses "#RRGGBB" or "#RRGGBBAA" (case-insensitive); false on anything else.
bool ParseHtmlColor(const char* text, Color& out);
/// "RRGGBBAA", upper case, channels rounded to 0..255.
std::string ToHtmlStringRGBA(const Color& c);

} // namespace platform::math

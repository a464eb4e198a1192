// Test helper: how colours look to the three kinds of dichromat (protanopia, deuteranopia and
// tritanopia, by the full-severity matrices of Machado, Oliveira and Fernandes 2009 applied in
// linear RGB), and the check that kinds sharing a cue other than colour still differ in colour
// for every vision, by their CIELAB distance.
#pragma once

#include "platform/math/Types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace game::testing {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline const char* VisionName(Vision v) {
    switch (v) {
    case Vision::Normal:
        return "normal vision";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    }
    return "";
}

inline constexpr std::array<Vision, 4> AllVisions{Vision::Normal, Vision::Protanopia,
                                                  Vision::Deuteranopia, Vision::Tritanopia};

struct Lab {
    double l, a, b;
};

/// The CIELAB colour (D65) of an sRGB colour as seen with `vision`.
inline Lab SeenAs(platform::Color c, Vision vision) {
    using M = std::array<std::array<double, 3>, 3>;
    static const M matrices[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0.152286, 1.052583, -0.204868},
          {0.114503, 0.786281, 0.099216},
          {-0.003882, -0.048116, 1.051998}}},
        {{{0.367322, 0.860646, -0.227968},
          {0.280085, 0.672501, 0.047413},
          {-0.011820, 0.042940, 0.968881}}},
        {{{1.255528, -0.076749, -0.178779},
          {-0.078411, 0.930809, 0.147602},
          {0.004733, 0.691367, 0.303900}}},
    };
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double in[3] = {linear(c.r), linear(c.g), linear(c.b)};
    const M& m = matrices[static_cast<int>(vision)];
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double Distance(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

/// One kind of a group: its colour and its other cues (empty: none).
struct KindLook {
    std::string kind;
    platform::Color color;
    std::string icon; // the label's icon
    std::string mark; // the model's mark
};

/// Two kinds look alike when they share the icon or the mark and their colours lie closer than
/// this for some vision: a clear difference at a glance, far above the just-noticeable one.
inline constexpr double LookAlikeDistance = 30;

/// "A and B share the icon X and look alike under V (distance D)" for every such pair; pairs of
/// one kind (several objects of it) are not compared.
inline std::vector<std::string> LookAlikes(const std::vector<KindLook>& kinds) {
    std::vector<std::string> out;
    for (size_t i = 0; i < kinds.size(); ++i)
        for (size_t j = i + 1; j < kinds.size(); ++j) {
            const KindLook &p = kinds[i], &q = kinds[j];
            if (p.kind == q.kind) continue;
            std::string shared;
            if (!p.icon.empty() && p.icon == q.icon)
                shared = "the icon " + p.icon;
            else if (!p.mark.empty() && p.mark == q.mark)
                shared = "the mark " + p.mark;
            if (shared.empty()) continue;
            for (Vision v : AllVisions) {
                const double d = Distance(SeenAs(p.color, v), SeenAs(q.color, v));
                if (d < LookAlikeDistance) {
                    out.push_back(p.kind + " and " + q.kind + " share " + shared +
                                  " and look alike under " + VisionName(v) + " (distance " +
                                  std::to_string(static_cast<int>(d)) + ")");
                    break;
                }
            }
        }
    return out;
}

} // namespace game::testing

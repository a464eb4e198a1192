#include "platform/audio/Synthesizer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double Rate = AudioClip::SampleRate;
constexpr double TwoPi = 6.283185307179586;

// Band-limiting correction for the jumps of saw and square waves.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Second-order (12 dB/octave) low- or high-pass section.
class Biquad {
public:
    void Set(bool highpass, double cutoff) {
        cutoff = std::clamp(cutoff, 10.0, Rate * 0.45);
        double w = TwoPi * cutoff / Rate;
        double alpha = std::sin(w) / (2 * 0.7071);
        double c = std::cos(w);
        double a0 = 1 + alpha;
        if (highpass) {
            _b0 = (1 + c) / 2 / a0, _b1 = -(1 + c) / a0, _b2 = _b0;
        } else {
            _b0 = (1 - c) / 2 / a0, _b1 = (1 - c) / a0, _b2 = _b0;
        }
        _a1 = -2 * c / a0, _a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
        return y;
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed * 2654435761u + 0x9e3779b9u) {}
    double Next() {
        _s ^= _s << 13, _s ^= _s >> 17, _s ^= _s << 5;
        return static_cast<double>(_s) / 2147483647.5 - 1.0;
    }

private:
    uint32_t _s;
};

double EnvelopeAt(const SoundRecipe::Envelope& e, double t, double gate) {
    auto held = [&](double u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return static_cast<double>(e.sustain);
    };
    if (t < gate) return held(t);
    double level = held(gate);
    double r = t - gate;
    if (e.release <= 0 || r >= e.release) return 0;
    return level * (1.0 - r / e.release);
}

// Adds one enveloped note of a voice into `out` starting at sample `first`.
void RenderNote(const SoundRecipe::Voice& v, const SoundRecipe::Note& n, double snapSeconds,
                std::vector<double>& out, size_t first, Noise& noise) {
    double gate = n.length;
    double total = gate + v.envelope.release;
    size_t count = static_cast<size_t>(total * Rate);
    double f0 = n.freq;
    double f1 = v.freqEnd > 0 ? v.freqEnd : f0 * std::pow(2.0, v.bend / 12.0);
    bool sweeping = std::abs(f1 - f0) > 1e-6;
    if (!sweeping && snapSeconds > 0 && f0 > 0)
        f0 = f1 = std::max(1.0, std::round(f0 * snapSeconds)) / snapSeconds;
    double phase = 0, held = 0, holdPhase = 1;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / Rate;
        double u = gate > 0 ? std::min(t / gate, 1.0) : 1.0;
        double f = !sweeping ? f0
                   : v.sweep == SoundRecipe::Sweep::Linear || f0 <= 0 || f1 <= 0
                       ? f0 + (f1 - f0) * u
                       : f0 * std::pow(f1 / f0, u);
        if (v.vibratoRate > 0 && v.vibratoDepth > 0)
            f *= std::pow(2.0, v.vibratoDepth * std::sin(TwoPi * v.vibratoRate * t) / 12.0);
        double dt = f / Rate;
        double s = 0;
        switch (v.wave) {
        case SoundRecipe::Wave::Sine:
            s = std::sin(TwoPi * phase);
            break;
        case SoundRecipe::Wave::Saw:
            s = 2 * phase - 1 - PolyBlep(phase, dt);
            break;
        case SoundRecipe::Wave::Square: {
            s = phase < v.duty ? 1 : -1;
            s += PolyBlep(phase, dt);
            s -= PolyBlep(std::fmod(phase + 1 - v.duty, 1.0), dt);
            break;
        }
        case SoundRecipe::Wave::Triangle:
            s = 1 - 4 * std::abs(phase - 0.5);
            break;
        case SoundRecipe::Wave::Noise:
            holdPhase += f > 0 ? dt : 1;
            if (holdPhase >= 1) held = noise.Next(), holdPhase -= std::floor(holdPhase);
            s = held;
            break;
        }
        phase += dt;
        phase -= std::floor(phase);
        out[first + i] += s * EnvelopeAt(v.envelope, t, gate) * n.gain;
    }
}

} // namespace

size_t Synthesizer::SampleCount(const SoundRecipe& recipe) {
    return std::max<size_t>(1, static_cast<size_t>(recipe.duration * Rate));
}

std::vector<int16_t> Synthesizer::Render(const SoundRecipe& recipe) {
    const size_t length = SampleCount(recipe);
    const bool loop = recipe.loop;
    // Room for tails beyond the end; a loop folds them back onto its start.
    double tail = 0;
    for (auto& v : recipe.voices) {
        double end = static_cast<double>(v.start) + v.envelope.release;
        if (v.notes.empty()) end += v.length >= 0 ? v.length : 0;
        for (auto& n : v.notes)
            end =
                std::max(end, static_cast<double>(v.start) + n.at + n.length + v.envelope.release);
        tail = std::max(tail, end - recipe.duration);
    }
    const size_t extended = length + static_cast<size_t>(std::max(0.0, tail) * Rate) + 1;

    // A loop is mixed as one period: every voice is folded onto it before it is filtered, and
    // filtered round twice, the first lap only bringing the filters to the state they are in
    // when the loop comes round; so nothing is cut where the loop joins.
    const size_t period = loop ? length : extended;
    std::vector<double> mix(period, 0.0);
    std::vector<double> voiceBuf(extended);
    for (const auto& v : recipe.voices) {
        std::fill(voiceBuf.begin(), voiceBuf.end(), 0.0);
        Noise noise(v.seed);
        size_t first = static_cast<size_t>(v.start * Rate);
        double snap = loop ? recipe.duration : 0;
        if (v.notes.empty()) {
            SoundRecipe::Note n;
            n.freq = v.freq;
            n.length = v.length >= 0
                           ? v.length
                           : std::max(0.0f, recipe.duration - v.start - v.envelope.release);
            if (loop && v.length < 0) {
                // Held round the whole loop: it has no start or end, so it sounds at its sustain
                // level throughout; an attack or a release would put a step at the seam.
                SoundRecipe::Voice held = v;
                held.envelope.attack = 0;
                held.envelope.decay = 0;
                held.envelope.release = 0;
                n.length = recipe.duration - v.start;
                RenderNote(held, n, snap, voiceBuf, first, noise);
            } else {
                RenderNote(v, n, snap, voiceBuf, first, noise);
            }
        } else {
            for (const auto& n : v.notes)
                RenderNote(v, n, 0, voiceBuf, first + static_cast<size_t>(n.at * Rate), noise);
        }
        if (loop) {
            for (size_t i = length; i < extended; ++i)
                voiceBuf[i % length] += voiceBuf[i];
        }
        Biquad lp, hp;
        if (v.highpass > 0) hp.Set(true, v.highpass);
        const int laps = loop && (v.lowpass > 0 || v.highpass > 0) ? 2 : 1;
        for (int lap = 0; lap < laps; ++lap) {
            for (size_t i = 0; i < period; ++i) {
                double x = voiceBuf[i];
                if (v.lowpass > 0) {
                    if (i % 32 == 0) {
                        double u =
                            std::min(1.0, static_cast<double>(i) / static_cast<double>(length));
                        double cut = v.lowpassEnd > 0
                                         ? v.lowpass * std::pow(v.lowpassEnd / v.lowpass, u)
                                         : v.lowpass;
                        lp.Set(false, cut);
                    }
                    x = lp.Step(x);
                }
                if (v.highpass > 0) x = hp.Step(x);
                if (lap == laps - 1) mix[i] += x * v.gain;
            }
        }
    }

    if (recipe.echo.delay > 0 && recipe.echo.mix > 0) {
        size_t d = std::max<size_t>(1, static_cast<size_t>(recipe.echo.delay * Rate));
        std::vector<double> wet(period, 0.0);
        if (loop) {
            // Round and round the loop until the repeats have died away (to 1e-4), so the echo
            // of the end sounds over the start.
            double fb = recipe.echo.feedback;
            double repeats = fb > 1e-3 ? std::ceil(std::log(1e-4) / std::log(fb)) : 1;
            auto laps = static_cast<size_t>(std::ceil(repeats * static_cast<double>(d) /
                                                      static_cast<double>(length))) +
                        1;
            for (size_t lap = 0; lap < laps; ++lap)
                for (size_t i = 0; i < length; ++i) {
                    size_t from = (i + length - d % length) % length;
                    wet[i] = mix[from] + fb * wet[from];
                }
        } else {
            for (size_t i = d; i < period; ++i)
                wet[i] = mix[i - d] + recipe.echo.feedback * wet[i - d];
        }
        for (size_t i = 0; i < period; ++i)
            mix[i] += recipe.echo.mix * wet[i];
    }

    std::vector<double> out(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(length));

    double peak = 0;
    for (double s : out)
        peak = std::max(peak, std::abs(s));
    double scale = peak > 1e-9 ? recipe.gain / peak : 0.0;
    // A loop runs on into its own start, so its edges are not faded: a fade would dip the level
    // to silence at every turn.
    size_t fade =
        recipe.loop ? 0 : std::min(length / 2, static_cast<size_t>(EdgeFadeSeconds * Rate));
    std::vector<int16_t> pcm(length);
    for (size_t i = 0; i < length; ++i) {
        double g = scale;
        if (i < fade) g *= static_cast<double>(i) / static_cast<double>(fade);
        if (length - 1 - i < fade)
            g *= static_cast<double>(length - 1 - i) / static_cast<double>(fade);
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(out[i] * g, -1.0, 1.0) * 32767.0));
    }
    return pcm;
}

} // namespace platform

#include "platform/audio/Synthesizer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double Rate = AudioClip::SampleRate;
constexpr double TwoPi = 6.283185307179586;

// Band-limiting correction for the jumps of saw and square waves.
float PolyBlep(float t, float dt) {
    // `t` is the phase in 0..1 and `dt` the phase step per sample, so only samples within one step
    // of a jump are changed. With dt 0.1, t 0.05 gives -0.25 and t 0.95 gives 0.25. The value is
    // -1 right after the jump and nears 1 right before it, which makes both sides of a jump
    // between -1 and 1 meet at 0.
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

// Second-order (12 dB/octave) low- or high-pass section; coefficients are worked out in double,
// samples run in float.
class Biquad {
public:
    // Replaces the coefficients but keeps the sample history, so a cut-off can be moved while the
    // signal runs.
    void Set(bool highpass, double cutoff) {
        // The upper limit is 19845 Hz. At half the sample rate sin(w) and so alpha would be 0,
        // leaving the filter without damping.
        cutoff = std::clamp(cutoff, 10.0, Rate * 0.45);
        double w = TwoPi * cutoff / Rate;
        double alpha = std::sin(w) / (2 * 0.7071);
        double c = std::cos(w);
        double a0 = 1 + alpha;
        if (highpass) {
            _b0 = static_cast<float>((1 + c) / 2 / a0);
            _b1 = static_cast<float>(-(1 + c) / a0);
        } else {
            _b0 = static_cast<float>((1 - c) / 2 / a0);
            _b1 = static_cast<float>((1 - c) / a0);
        }
        _b2 = _b0;
        _a1 = static_cast<float>(-2 * c / a0);
        _a2 = static_cast<float>((1 - alpha) / a0);
    }
    float Step(float x) {
        float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        // The older values must shift first: `_x2` takes `_x1` before `_x1` is overwritten, and
        // likewise for `_y2`.
        _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
        return y;
    }

private:
    // These defaults pass the input through unchanged until Set is called.
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Xorshift generator: the same seed gives the same stream, so a recipe renders the same noise each
// time.
class Noise {
public:
    // The multiplier is odd and the arithmetic wraps at 32 bits, so two different seeds never
    // start from the same state.
    explicit Noise(uint32_t seed) : _s(seed * 2654435761u + 0x9e3779b9u) {}
    float Next() {
        _s ^= _s << 13, _s ^= _s >> 17, _s ^= _s << 5;
        return static_cast<float>(static_cast<double>(_s) / 2147483647.5 - 1.0);
    }

private:
    uint32_t _s;
};

// Level at `t` seconds after the note's start, for a note held `gate` seconds. The release starts
// from the level reached at the gate, not from the sustain level: with attack 0.1, gate 0.05 and
// release 0.1 the note is let go at 0.5 and stands at 0.25 when t is 0.1.
float EnvelopeAt(const SoundRecipe::Envelope& e, float t, float gate) {
    auto held = [&](float u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0f;
        u -= e.attack;
        if (u < e.decay) return 1.0f - (1.0f - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < gate) return held(t);
    float level = held(gate);
    float r = t - gate;
    if (e.release <= 0 || r >= e.release) return 0;
    return level * (1.0f - r / e.release);
}

// One enveloped note of a voice added into a buffer from sample `first`, rendered a run of
// samples at a time: the oscillator's state is kept between runs.
class NoteRender {
public:
    NoteRender(const SoundRecipe::Voice& v, const SoundRecipe::Note& n, double snapSeconds,
               size_t first)
        : _v(v), _gain(n.gain), _gate(n.length), _first(first) {
        // The release is part of the note's length in samples, so a note ends later than its gate.
        _count = static_cast<size_t>((static_cast<double>(n.length) + v.envelope.release) * Rate);
        double f0 = n.freq;
        // `freqEnd` wins over `bend`. A bend of 12 semitones doubles the pitch, so 440 ends at
        // 880.
        double f1 = v.freqEnd > 0 ? v.freqEnd : f0 * std::pow(2.0, v.bend / 12.0);
        _sweeping = std::abs(f1 - f0) > 1e-6;
        // Only a steady tone is snapped, to a whole number of cycles and at least one, so its
        // phase comes round to where it began. Over 2 seconds 440.3 Hz makes 880.6 cycles, which
        // become 881, or 440.5 Hz.
        if (!_sweeping && snapSeconds > 0 && f0 > 0)
            f0 = f1 = std::max(1.0, std::round(f0 * snapSeconds)) / snapSeconds;
        _f0 = static_cast<float>(f0);
        _f1 = static_cast<float>(f1);
    }

    /// Renders up to `budget` more samples into `out`; true when the note is complete.
    bool Run(std::vector<float>& out, Noise& noise, size_t budget) {
        const SoundRecipe::Voice& v = _v;
        // The note is cut at the end of the buffer; one that starts beyond it has nothing to
        // render and is complete at once.
        const size_t end = std::min(_count, out.size() > _first ? out.size() - _first : 0);
        const size_t stop = std::min(end, _i + budget);
        const bool vibrato = v.vibratoRate > 0 && v.vibratoDepth > 0;
        // The exponential sweep divides and multiplies by the end frequencies, so it needs both
        // above 0; otherwise the sweep is linear.
        const bool exponential = v.sweep != SoundRecipe::Sweep::Linear && _f0 > 0 && _f1 > 0;
        for (; _i < stop; ++_i) {
            const float t = static_cast<float>(static_cast<double>(_i) / Rate);
            // Progress stops at 1 when the gate closes, so the release keeps the final pitch.
            // Halfway from 880 to 220 the exponential sweep is at 440, the linear one at 550.
            const float u = _gate > 0 ? std::min(t / _gate, 1.0f) : 1.0f;
            float f = !_sweeping    ? _f0
                      : exponential ? _f0 * std::pow(_f1 / _f0, u)
                                    : _f0 + (_f1 - _f0) * u;
            // The sine swings the pitch up and down by `vibratoDepth` semitones; dividing by 12
            // gives the octaves that exp2 expects.
            if (vibrato)
                f *= std::exp2(v.vibratoDepth *
                               std::sin(static_cast<float>(TwoPi) * v.vibratoRate * t) / 12.0f);
            const float dt = static_cast<float>(f / Rate);
            float s = 0;
            switch (v.wave) {
            case SoundRecipe::Wave::Sine:
                s = std::sin(static_cast<float>(TwoPi) * _phase);
                break;
            case SoundRecipe::Wave::Saw:
                // The wave falls from 1 to -1 as the phase wraps, so the correction is subtracted;
                // a rising jump has it added.
                s = 2 * _phase - 1 - PolyBlep(_phase, dt);
                break;
            case SoundRecipe::Wave::Square: {
                s = _phase < v.duty ? 1.0f : -1.0f;
                s += PolyBlep(_phase, dt);
                // Shifts the phase so that the falling edge at `duty` lies at 0, where PolyBlep
                // expects a jump.
                s -= PolyBlep(std::fmod(_phase + 1 - v.duty, 1.0f), dt);
                break;
            }
            case SoundRecipe::Wave::Triangle:
                // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jump, so it needs
                // no correction.
                s = 1 - 4 * std::abs(_phase - 0.5f);
                break;
            case SoundRecipe::Wave::Noise:
                // A new random value is drawn each time the hold phase passes 1: at 4410 Hz that
                // is about every 10 samples, at 0 Hz every sample. The phase starts at 1 so that
                // the first sample draws one.
                _holdPhase += f > 0 ? dt : 1;
                if (_holdPhase >= 1) _held = noise.Next(), _holdPhase -= std::floor(_holdPhase);
                s = _held;
                break;
            }
            _phase += dt;
            _phase -= std::floor(_phase);
            out[_first + _i] += s * EnvelopeAt(v.envelope, t, _gate) * _gain;
        }
        return _i >= end;
    }

private:
    // Held by reference: the voice must stay in place until the note has been rendered.
    const SoundRecipe::Voice& _v;
    float _gain, _gate;
    size_t _first, _count = 0, _i = 0;
    float _f0 = 0, _f1 = 0;
    bool _sweeping = false;
    float _phase = 0, _held = 0, _holdPhase = 1;
};

} // namespace

// The render as a sequence of bounded pieces: each voice's notes, its fold onto the loop, its
// filter laps, then the echo and the conversion, each cut into runs of at most PieceSamples.
struct Synthesizer::Job::State {
    // Notes, Fold and Filter repeat for each voice, and Fold is entered only for loops. Echo and
    // EchoMix are skipped when the recipe has no audible echo.
    enum class Stage { Notes, Fold, Filter, Echo, EchoMix, Peak, Convert, Done };

    explicit State(SoundRecipe r) : recipe(std::move(r)) {
        length = SampleCount(recipe);
        // Room for tails beyond the end; a loop folds them back onto its start.
        double tail = 0;
        // Finds how far the latest release runs past the clip. With duration 1, a voice with start
        // 0.75, length 0.5 and release 0.25 ends at 1.5, so 22050 samples are added, plus one
        // spare.
        for (auto& v : recipe.voices) {
            double end = static_cast<double>(v.start) + v.envelope.release;
            if (v.notes.empty()) end += v.length >= 0 ? v.length : 0;
            for (auto& n : v.notes)
                end = std::max(end,
                               static_cast<double>(v.start) + n.at + n.length + v.envelope.release);
            tail = std::max(tail, end - recipe.duration);
        }
        extended = length + static_cast<size_t>(std::max(0.0, tail) * Rate) + 1;
        // A loop is mixed as one period: every voice is folded onto it before it is filtered,
        // and filtered round twice, the first lap only bringing the filters to the state they
        // are in when the loop comes round; so nothing is cut where the loop joins.
        period = recipe.loop ? length : extended;
        mix.assign(period, 0.0f);
        voiceBuf.resize(extended);
        if (recipe.voices.empty())
            BeginEcho();
        else
            BeginVoice();
    }

    const SoundRecipe::Voice& Voice() const { return recipe.voices[voice]; }

    // Clears the scratch buffer and restarts the noise from the voice's own seed, so a voice
    // sounds the same whatever was rendered before it.
    void BeginVoice() {
        std::fill(voiceBuf.begin(), voiceBuf.end(), 0.0f);
        const SoundRecipe::Voice& v = Voice();
        noise = Noise(v.seed);
        notes.clear();
        const size_t first = static_cast<size_t>(v.start * Rate);
        const double snap = recipe.loop ? recipe.duration : 0;
        if (v.notes.empty()) {
            SoundRecipe::Note n;
            n.freq = v.freq;
            // Without a length, the gate closes early enough for the release to end with the clip:
            // duration 1, start 0.2 and release 0.3 hold the note for 0.5 seconds.
            n.length = v.length >= 0
                           ? v.length
                           : std::max(0.0f, recipe.duration - v.start - v.envelope.release);
            if (recipe.loop && v.length < 0) {
                // Held round the whole loop: it has no start or end, so it sounds at its sustain
                // level throughout; an attack or a release would put a step at the seam.
                held = v;
                held.envelope.attack = 0;
                held.envelope.decay = 0;
                held.envelope.release = 0;
                n.length = recipe.duration - v.start;
                // Refers to the member `held` rather than a local copy, because the note is
                // rendered in later calls of Step.
                notes.emplace_back(held, n, snap, first);
            } else {
                notes.emplace_back(v, n, snap, first);
            }
        } else {
            // Written notes keep their exact pitch: the snap is 0, even in a loop. They share the
            // voice's noise stream, each going on where the last one stopped.
            for (const auto& n : v.notes)
                notes.emplace_back(v, n, 0, first + static_cast<size_t>(n.at * Rate));
        }
        note = 0;
        stage = Stage::Notes;
    }

    void BeginFilter() {
        const SoundRecipe::Voice& v = Voice();
        lp = Biquad{};
        hp = Biquad{};
        if (v.highpass > 0) hp.Set(true, v.highpass);
        // Without a filter no state is carried round the loop, so one lap is enough.
        laps = recipe.loop && (v.lowpass > 0 || v.highpass > 0) ? 2 : 1;
        lap = 0;
        at = 0;
        stage = Stage::Filter;
    }

    void NextVoice() {
        if (++voice < recipe.voices.size()) {
            BeginVoice();
            return;
        }
        BeginEcho();
    }

    /// One piece of work; false once the samples are ready.
    bool Step() {
        switch (stage) {
        case Stage::Notes:
            return StepNotes();
        case Stage::Fold:
            return StepFold();
        case Stage::Filter:
            return StepFilter();
        case Stage::Echo:
            return StepEcho();
        case Stage::EchoMix:
            return StepEchoMix();
        case Stage::Peak:
            return StepPeak();
        case Stage::Convert:
            return StepConvert();
        case Stage::Done:
            return false;
        }
        return false;
    }

    /// Renders the next note into the voice buffer; at the end folds a loop or filters.
    bool StepNotes() {
        if (note < notes.size()) {
            if (notes[note].Run(voiceBuf, noise, PieceSamples)) ++note;
            return true;
        }
        stage = recipe.loop ? Stage::Fold : Stage::Filter;
        at = length;
        if (stage == Stage::Filter) BeginFilter();
        return true;
    }

    /// Folds the tail that rang past a loop's end back onto its start.
    bool StepFold() {
        const size_t stop = std::min(extended, at + PieceSamples);
        for (; at < stop; ++at)
            voiceBuf[at % length] += voiceBuf[at];
        if (at >= extended) BeginFilter();
        return true;
    }

    /// Filters the voice, lap after lap, and mixes the last lap in at the voice's gain.
    bool StepFilter() {
        const SoundRecipe::Voice& v = Voice();
        const size_t stop = std::min(period, at + PieceSamples);
        const bool last = lap == laps - 1;
        for (; at < stop; ++at) {
            float x = voiceBuf[at];
            if (v.lowpass > 0) {
                if (at % 32 == 0) {
                    double u = std::min(1.0, static_cast<double>(at) / static_cast<double>(length));
                    double cut = v.lowpassEnd > 0
                                     ? v.lowpass * std::pow(v.lowpassEnd / v.lowpass, u)
                                     : v.lowpass;
                    lp.Set(false, cut);
                }
                x = lp.Step(x);
            }
            if (v.highpass > 0) x = hp.Step(x);
            if (last) mix[at] += x * v.gain;
        }
        if (at >= period) {
            at = 0;
            if (++lap >= laps) NextVoice();
        }
        return true;
    }

    /// Builds the echo's wet signal.
    bool StepEcho() {
        // The wet signal in one sequence of updates: a loop goes round `echoRounds` times.
        const size_t d = echoDelay;
        const float fb = recipe.echo.feedback;
        const size_t total = recipe.loop ? echoRounds * length : period;
        const size_t stop = std::min(total, at + PieceSamples);
        for (; at < stop; ++at) {
            if (recipe.loop) {
                const size_t i = at % length;
                const size_t from = (i + length - d % length) % length;
                wet[i] = mix[from] + fb * wet[from];
            } else if (at >= d) {
                wet[at] = mix[at - d] + fb * wet[at - d];
            }
        }
        if (at >= total) {
            stage = Stage::EchoMix;
            at = 0;
        }
        return true;
    }

    /// Mixes the wet signal in.
    bool StepEchoMix() {
        const size_t stop = std::min(period, at + PieceSamples);
        for (; at < stop; ++at)
            mix[at] += recipe.echo.mix * wet[at];
        if (at >= period) BeginPeak();
        return true;
    }

    /// Finds the mix's peak for the normalisation.
    bool StepPeak() {
        const size_t stop = std::min(length, at + PieceSamples);
        for (; at < stop; ++at)
            peak = std::max(peak, std::abs(mix[at]));
        if (at >= length) {
            wet = {};
            pcm.resize(length);
            stage = Stage::Convert;
            at = 0;
        }
        return true;
    }

    /// Normalises the mix to 16-bit samples, fading the edges of a one-shot sound.
    bool StepConvert() {
        const double scale = peak > 1e-9f ? recipe.gain / peak : 0.0;
        // A loop runs on into its own start, so its edges are not faded: a fade would dip
        // the level to silence at every turn.
        const size_t fade =
            recipe.loop ? 0 : std::min(length / 2, static_cast<size_t>(EdgeFadeSeconds * Rate));
        const size_t stop = std::min(length, at + PieceSamples);
        for (; at < stop; ++at) {
            double g = scale;
            if (at < fade) g *= static_cast<double>(at) / static_cast<double>(fade);
            if (length - 1 - at < fade)
                g *= static_cast<double>(length - 1 - at) / static_cast<double>(fade);
            pcm[at] =
                static_cast<int16_t>(std::lround(std::clamp(mix[at] * g, -1.0, 1.0) * 32767.0));
        }
        if (at >= length) {
            stage = Stage::Done;
            mix = {};
            voiceBuf = {};
            notes.clear();
        }
        return stage != Stage::Done;
    }

    void BeginEcho() {
        at = 0;
        if (!(recipe.echo.delay > 0 && recipe.echo.mix > 0)) {
            BeginPeak();
            return;
        }
        // At least one sample, so that the echo never reads the sample it is writing.
        echoDelay = std::max<size_t>(1, static_cast<size_t>(recipe.echo.delay * Rate));
        wet.assign(period, 0.0f);
        if (recipe.loop) {
            // Round and round the loop until the repeats have died away (to 1e-4), so the echo
            // of the end sounds over the start.
            const float fb = recipe.echo.feedback;
            // With feedback 0.5 it takes 14 repeats to fall to 1e-4. At a delay of a quarter of
            // the loop these span 3.5 rounds, rounded up to 4, and one more is added.
            double repeats = fb > 1e-3f ? std::ceil(std::log(1e-4) / std::log(fb)) : 1;
            echoRounds = static_cast<size_t>(std::ceil(repeats * static_cast<double>(echoDelay) /
                                                       static_cast<double>(length))) +
                         1;
        }
        stage = Stage::Echo;
    }

    void BeginPeak() {
        stage = Stage::Peak;
        at = 0;
        peak = 0;
    }

    SoundRecipe recipe;
    SoundRecipe::Voice held; // the loop form of a held voice, while it renders
    size_t length = 0, extended = 0, period = 0;
    std::vector<float> mix, voiceBuf, wet;
    size_t echoDelay = 0, echoRounds = 0;
    std::vector<NoteRender> notes;
    Noise noise{0};
    Biquad lp, hp;
    Stage stage = Stage::Notes;
    // `at` is the sample cursor of whichever stage is running, apart from Notes, where each note
    // keeps its own.
    size_t voice = 0, note = 0, at = 0;
    int laps = 1, lap = 0;
    float peak = 0;
    std::vector<int16_t> pcm;
};

Synthesizer::Job::Job(const SoundRecipe& recipe) : _state(std::make_unique<State>(recipe)) {}
Synthesizer::Job::~Job() = default;
// Moving a job moves only the pointer. State stays at its address, which the notes' references to
// its voices rely on. The job moved from has no state and must not be stepped.
Synthesizer::Job::Job(Job&&) noexcept = default;
Synthesizer::Job& Synthesizer::Job::operator=(Job&&) noexcept = default;

bool Synthesizer::Job::Step() {
    return _state->Step();
}

bool Synthesizer::Job::Done() const {
    return _state->stage == State::Stage::Done;
}

// Call it only once Done: the conversion writes into this vector by index, so taking it earlier
// would pull the storage away. A second call gives an empty vector.
std::vector<int16_t> Synthesizer::Job::TakeSamples() {
    return std::move(_state->pcm);
}

size_t Synthesizer::SampleCount(const SoundRecipe& recipe) {
    // At least one sample even for a tiny duration, because the loop code divides by the length
    // and takes remainders of it.
    return std::max<size_t>(1, static_cast<size_t>(recipe.duration * Rate));
}

std::vector<int16_t> Synthesizer::Render(const SoundRecipe& recipe) {
    Job job(recipe);
    while (job.Step()) {
    }
    return job.TakeSamples();
}

} // namespace platform

// SoundRecipe: the description of one synthesised sound, read from content/sounds/NAME.json.
// A recipe has a duration, a peak gain, a loop flag, an optional echo and a list of voices; each
// voice is an oscillator (sine, square, saw, triangle, noise) shaped by an ADSR envelope, a pitch
// sweep, vibrato and low/high-pass filters, and plays either one tone or a list of notes (written
// out, or as a note sequence such as "A3 C4 E4+A4 - ~"). The Synthesizer renders it.
//
//   { "duration": 0.3, "gain": 0.7,
//     "voices": [ { "wave": "square", "freq": 880, "freqEnd": 220,
//                   "envelope": { "attack": 0.002, "decay": 0.08, "sustain": 0.3, "release": 0.1 },
//                   "lowpass": 3000 } ] }
//
// Every field is checked: a wrong type, a value out of range or an unknown field is an error
// naming the file, the path of the field and the problem.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SoundRecipe {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    enum class Sweep { Exponential, Linear };

    struct Envelope {
        float attack = 0.005f; ///< seconds from 0 to full level
        float decay = 0.05f;   ///< seconds from full to the sustain level
        float sustain = 0.8f;  ///< level held while the note is on, 0..1
        float release = 0.05f; ///< seconds from the level at note-off to 0
    };
    struct Note {
        float at = 0;     ///< seconds from the voice's start
        float length = 0; ///< seconds the note is held (the release follows)
        float freq = 440; ///< Hz
        float gain = 1;
    };
    struct Voice {
        Wave wave = Wave::Sine;
        float freq = 440;  ///< Hz; for noise the sample-and-hold rate (0: every sample)
        float freqEnd = 0; ///< Hz at the end of the note; 0: use `bend`
        float bend = 0;    ///< semitones of pitch sweep over each note (when freqEnd is 0)
        Sweep sweep = Sweep::Exponential;
        float start = 0;   ///< seconds into the sound
        float length = -1; ///< seconds held; -1: until the release ends with the sound
        float gain = 1;
        float duty = 0.5f; ///< square wave high fraction
        Envelope envelope;
        float vibratoRate = 0;   ///< Hz
        float vibratoDepth = 0;  ///< semitones
        float lowpass = 0;       ///< cut-off Hz, 0: off
        float lowpassEnd = 0;    ///< cut-off at the end of the sound, 0: constant
        float highpass = 0;      ///< cut-off Hz, 0: off
        uint32_t seed = 1;       ///< noise stream
        std::vector<Note> notes; ///< when not empty the voice plays these instead of one tone
    };
    struct Echo {
        float delay = 0;        ///< seconds, 0: no echo
        float feedback = 0.35f; ///< 0..0.95
        float mix = 0.3f;       ///< wet level 0..1
    };

    float duration = 1; ///< seconds of the clip
    float gain = 0.7f;  ///< peak level of the finished clip, 0..1
    bool loop = false;  ///< made to loop seamlessly (tails wrap round; held tones sound at their
                        ///< sustain level and snap to whole cycles)
    Echo echo;
    std::vector<Voice> voices;

    /// Parses a recipe; on failure returns nullopt and sets `error` to
    /// "<file>: <field path>: <problem>".
    static std::optional<SoundRecipe> Parse(std::string_view json, const std::string& file,
                                            std::string& error);
    /// Frequency of a note name such as "A4" (440), "C#3", "Bb2"; 0 when not a note.
    static float NoteFrequency(std::string_view name);
};

} // namespace platform

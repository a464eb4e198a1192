/*
 * Turns the JSON text of a sound recipe into a SoundRecipe and refuses anything it does not
 * recognise. Parse deals with syntax and nesting depth, then ReadRecipe walks the document with
 * one ObjectReader per JSON object, going down through ReadVoice to envelopes, notes and
 * sequences. An optional field that is absent leaves the value already in the struct, so defaults
 * must be in place before a read. The readers report a fault by throwing RecipeError, which Parse
 * turns into a single error line.
 */
#include "platform/audio/SoundRecipe.h"

#include "platform/content/ContentJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fmt/format.h>
#include <set>

namespace platform {

namespace {

using json = nlohmann::json;

// Thrown by the readers below and caught in Parse, so it does not leave this file. `path` locates
// the field, as in "voices[0].notes[2].freq".
struct RecipeError {
    std::string path;
    std::string problem;
};

const char* TypeName(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "a number";
    default:
        return "an unknown value";
    }
}

// Reads the fields of one JSON object, remembering which were used so unknown ones are errors.
class ObjectReader {
public:
    // Keeps a reference to `j`, which must outlive the reader. Refusing non-objects here lets Find
    // and Finish rely on having keys. An empty path stands for the top level, so its fields are
    // named without a leading dot.
    ObjectReader(const json& j, std::string path) : _j(j), _path(std::move(path)) {
        if (!j.is_object())
            throw RecipeError{_path.empty() ? "(top)" : _path,
                              fmt::format("expected an object, got {}", TypeName(j))};
    }

    std::string Path(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }
    // Marks the key as used even when it is absent; asking for a field is what makes it a known
    // one. The pointer returned points into the document.
    const json* Find(std::string_view key) {
        _used.insert(std::string(key));
        auto it = _j.find(key);
        return it == _j.end() ? nullptr : &*it;
    }
    // An absent field leaves `out` alone, so the caller's value serves as the default.
    void Number(std::string_view key, float& out, float lo, float hi) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number())
            throw RecipeError{Path(key), fmt::format("expected a number, got {}", TypeName(*v))};
        double d = v->get<double>();
        // The check is made on the double, before narrowing, and is written as a negation so that
        // a NaN would fail it too.
        if (!(d >= lo && d <= hi))
            throw RecipeError{Path(key), fmt::format("{} is outside {}..{}", d, lo, hi)};
        out = static_cast<float>(d);
    }
    void Bool(std::string_view key, bool& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean())
            throw RecipeError{Path(key),
                              fmt::format("expected true or false, got {}", TypeName(*v))};
        out = v->get<bool>();
    }
    std::optional<std::string> String(std::string_view key) {
        const json* v = Find(key);
        if (!v) return std::nullopt;
        if (!v->is_string())
            throw RecipeError{Path(key), fmt::format("expected a string, got {}", TypeName(*v))};
        return v->get<std::string>();
    }
    // Call this after the last field has been asked for: a key not yet looked up counts as
    // unknown. "about" is accepted in any object, whatever its value.
    void Finish() const {
        for (auto it = _j.begin(); it != _j.end(); ++it)
            if (!_used.contains(it.key()) && it.key() != "about")
                throw RecipeError{Path(it.key()), "unknown field"};
    }

private:
    const json& _j;
    std::string _path;
    std::set<std::string, std::less<>> _used;
};

constexpr float MaxFreq = 20000;
constexpr float MaxSeconds = 120;

float NoteOrThrow(const std::string& name, const std::string& path) {
    // NoteFrequency gives 0 for a malformed name, while a real note is always above 0.
    float f = SoundRecipe::NoteFrequency(name);
    if (f <= 0) throw RecipeError{path, fmt::format("'{}' is not a note name", name)};
    return f;
}

void ReadEnvelope(ObjectReader& parent, std::string_view key, SoundRecipe::Envelope& env) {
    const json* j = parent.Find(key);
    if (!j) return;
    // The fields are optional one by one, so an envelope that sets only "attack" keeps the other
    // values already in `env`.
    ObjectReader r(*j, parent.Path(key));
    r.Number("attack", env.attack, 0, MaxSeconds);
    r.Number("decay", env.decay, 0, MaxSeconds);
    r.Number("sustain", env.sustain, 0, 1);
    r.Number("release", env.release, 0, MaxSeconds);
    r.Finish();
}

// "C4 E4+G4 - ~": notes, chords joined by '+', '-' a rest, '~' holds the previous step longer.
void ReadSequence(const std::string& text, const std::string& path, float step, float noteLength,
                  int repeat, float transpose, std::vector<SoundRecipe::Note>& out) {
    // Split at runs of white space; the check j > i keeps trailing blanks from adding an empty
    // token.
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j > i) tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    // Only an empty or blank text is refused; a sequence made of rests alone passes and adds no
    // notes.
    if (tokens.empty()) throw RecipeError{path, "the sequence holds no notes"};
    float t = 0;
    // Twelve semitones double the frequency: transpose 12 gives 2, -12 gives 0.5.
    float ratio = std::pow(2.0f, transpose / 12.0f);
    // With step 0.25, "C4 E4+G4 - ~" puts C4 at 0 and both E4 and G4 at 0.25; the rest takes 0.5
    // and the '~' after it, at 0.75, has nothing to hold. `t` is not reset between rounds, so a
    // repeat starts its C4 at 1.0.
    for (int r = 0; r < repeat; ++r) {
        // Notes from here to the end of `out` are the ones a '~' lengthens. Starting each round at
        // the end means a leading '~' cannot stretch notes of the round before, or notes that were
        // in `out` already.
        size_t chordBegin = out.size();
        for (const std::string& tok : tokens) {
            if (tok == "~") {
                // Every note of the chord grows by a whole step: with step 0.25 and noteLength
                // 0.2, "C4 ~ ~" lasts 0.7.
                for (size_t k = chordBegin; k < out.size(); ++k)
                    out[k].length += step;
            } else {
                // A rest moves the mark as well, leaving an empty chord, so a '~' after a rest
                // only lets time pass.
                chordBegin = out.size();
                if (tok != "-") {
                    size_t p = 0;
                    // The <= lets a trailing '+' be noticed: in "C4+" the second pass has p = 3,
                    // the token's size, and yields an empty name, which NoteOrThrow refuses. For
                    // plain "C4" p becomes 3, past the size of 2, and the loop ends.
                    while (p <= tok.size()) {
                        size_t q = tok.find('+', p);
                        if (q == std::string::npos) q = tok.size();
                        SoundRecipe::Note n;
                        n.at = t;
                        n.length = noteLength;
                        n.freq = NoteOrThrow(tok.substr(p, q - p), path) * ratio;
                        out.push_back(n);
                        p = q + 1;
                    }
                }
            }
            t += step;
        }
    }
}

void ReadWave(ObjectReader& r, SoundRecipe::Voice& v) {
    auto wave = r.String("wave");
    if (!wave) return;
    static const std::pair<const char*, SoundRecipe::Wave> waves[] = {
        {"sine", SoundRecipe::Wave::Sine},
        {"square", SoundRecipe::Wave::Square},
        {"saw", SoundRecipe::Wave::Saw},
        {"triangle", SoundRecipe::Wave::Triangle},
        {"noise", SoundRecipe::Wave::Noise}};
    bool found = false;
    for (auto& [n, w] : waves)
        if (*wave == n) v.wave = w, found = true;
    if (!found)
        throw RecipeError{r.Path("wave"),
                          fmt::format("'{}' is not sine, square, saw, triangle or noise", *wave)};
}

void ReadSweep(ObjectReader& r, SoundRecipe::Voice& v) {
    auto sweep = r.String("sweep");
    if (!sweep) return;
    if (*sweep == "exp")
        v.sweep = SoundRecipe::Sweep::Exponential;
    else if (*sweep == "linear")
        v.sweep = SoundRecipe::Sweep::Linear;
    else
        throw RecipeError{r.Path("sweep"), fmt::format("'{}' is not exp or linear", *sweep)};
}

// The voice's "notes" array; a note without its own pitch takes the voice's.
void ReadNotes(ObjectReader& r, SoundRecipe::Voice& v) {
    const json* notes = r.Find("notes");
    if (!notes) return;
    std::string np = r.Path("notes");
    if (!notes->is_array())
        throw RecipeError{np, fmt::format("expected an array, got {}", TypeName(*notes))};
    for (size_t i = 0; i < notes->size(); ++i) {
        ObjectReader nr((*notes)[i], fmt::format("{}[{}]", np, i));
        SoundRecipe::Note n;
        // Set before the reads below so that "freq" or "note" can replace it; ReadVoice must have
        // settled the voice's pitch by now.
        n.freq = v.freq;
        nr.Number("at", n.at, 0, MaxSeconds);
        nr.Number("length", n.length, 0, MaxSeconds);
        nr.Number("freq", n.freq, 0, MaxFreq);
        // Read after "freq", so the note name wins when both are given.
        if (auto note = nr.String("note")) n.freq = NoteOrThrow(*note, nr.Path("note"));
        nr.Number("gain", n.gain, 0, 4);
        nr.Finish();
        v.notes.push_back(n);
    }
}

// The voice's "sequence" (a string, or an array of strings read as one) with its timing
// fields, appended to its notes.
void ReadSequenceField(ObjectReader& r, SoundRecipe::Voice& v) {
    // A noteLength of -1 means not given; content cannot produce it because the range starts at 0.
    // The note then lasts one step.
    float step = 0.25f, noteLength = -1, repeatF = 1, transpose = 0;
    // The timing fields are read before "sequence" is looked for, so they are checked and count as
    // known even in a voice without one; otherwise Finish would reject them.
    r.Number("step", step, 0.01f, 10);
    r.Number("noteLength", noteLength, 0, 10);
    r.Number("repeat", repeatF, 1, 1000);
    r.Number("transpose", transpose, -48, 48);
    const json* seq = r.Find("sequence");
    if (!seq) return;
    std::string sp = r.Path("sequence");
    std::string text;
    if (seq->is_string()) {
        text = seq->get<std::string>();
    } else if (seq->is_array()) {
        for (size_t i = 0; i < seq->size(); ++i) {
            if (!(*seq)[i].is_string())
                throw RecipeError{fmt::format("{}[{}]", sp, i),
                                  fmt::format("expected a string, got {}", TypeName((*seq)[i]))};
            // The added space keeps tokens of neighbouring strings apart: ["C4", "E4"] becomes "C4
            // E4 " and not "C4E4", which is no note name. A string starting with '~' therefore
            // holds the last chord of the string before it.
            text += (*seq)[i].get<std::string>() + " ";
        }
    } else {
        throw RecipeError{
            sp, fmt::format("expected a string or an array of strings, got {}", TypeName(*seq))};
    }
    // The cast drops a fraction of "repeat", so 2.9 plays two rounds.
    ReadSequence(text, sp, step, noteLength < 0 ? step : noteLength, static_cast<int>(repeatF),
                 transpose, v.notes);
}

SoundRecipe::Voice ReadVoice(const json& j, const std::string& path) {
    ObjectReader r(j, path);
    SoundRecipe::Voice v;
    ReadWave(r, v);
    // This has to stand between the two reads: the wave must be known, and an explicit "freq" or
    // "note" must still be able to override the 0.
    if (v.wave == SoundRecipe::Wave::Noise) v.freq = 0;
    r.Number("freq", v.freq, 0, MaxFreq);
    if (auto note = r.String("note")) v.freq = NoteOrThrow(*note, r.Path("note"));
    r.Number("freqEnd", v.freqEnd, 0, MaxFreq);
    r.Number("bend", v.bend, -48, 48);
    ReadSweep(r, v);
    r.Number("start", v.start, 0, MaxSeconds);
    r.Number("length", v.length, 0, MaxSeconds);
    r.Number("gain", v.gain, 0, 4);
    r.Number("duty", v.duty, 0.05f, 0.95f);
    ReadEnvelope(r, "envelope", v.envelope);
    if (const json* vib = r.Find("vibrato")) {
        ObjectReader vr(*vib, r.Path("vibrato"));
        vr.Number("rate", v.vibratoRate, 0, 50);
        vr.Number("depth", v.vibratoDepth, 0, 12);
        vr.Finish();
    }
    r.Number("lowpass", v.lowpass, 0, MaxFreq);
    r.Number("lowpassEnd", v.lowpassEnd, 0, MaxFreq);
    r.Number("highpass", v.highpass, 0, MaxFreq);
    // Number works on floats, so the seed goes through one. Whole numbers up to the limit of
    // 1000000 fit a float exactly (it holds them up to 16777216); a fraction is cut off, 7.9
    // giving 7.
    float seed = static_cast<float>(v.seed);
    r.Number("seed", seed, 0, 1e6f);
    v.seed = static_cast<uint32_t>(seed);
    // Must follow the voice's pitch fields, since notes inherit v.freq. Sequence notes are
    // appended after these, so v.notes is not necessarily sorted by start time.
    ReadNotes(r, v);
    ReadSequenceField(r, v);
    r.Finish();
    return v;
}

SoundRecipe ReadRecipe(const json& j) {
    ObjectReader r(j, "");
    SoundRecipe recipe;
    // Number accepts an absent field silently, so a required one is tested with Find first;
    // looking it up twice does no harm.
    if (!r.Find("duration")) throw RecipeError{"duration", "missing"};
    r.Number("duration", recipe.duration, 0.01f, MaxSeconds);
    r.Number("gain", recipe.gain, 0.01f, 1);
    r.Bool("loop", recipe.loop);
    if (const json* echo = r.Find("echo")) {
        ObjectReader er(*echo, "echo");
        er.Number("delay", recipe.echo.delay, 0, 2);
        er.Number("feedback", recipe.echo.feedback, 0, 0.95f);
        er.Number("mix", recipe.echo.mix, 0, 1);
        er.Finish();
    }
    const json* voices = r.Find("voices");
    if (!voices) throw RecipeError{"voices", "missing"};
    if (!voices->is_array() || voices->empty())
        throw RecipeError{"voices", "expected a non-empty array of voices"};
    for (size_t i = 0; i < voices->size(); ++i)
        recipe.voices.push_back(ReadVoice((*voices)[i], fmt::format("voices[{}]", i)));
    r.Finish();
    return recipe;
}

} // namespace

std::optional<SoundRecipe> SoundRecipe::Parse(std::string_view text, const std::string& file,
                                              std::string& error) {
    json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        // Parse again with exceptions on to get the position of the fault.
        try {
            json again = json::parse(text, nullptr, true, true);
        } catch (const json::parse_error& e) {
            // This handler must come before the one for json::exception, the base class of
            // parse_error, or the byte position would be lost.
            error = fmt::format("{}: (top): not valid JSON at byte {}", file, e.byte);
            return std::nullopt;
        } catch (const json::exception&) {
            // A number too large for a double is refused by the parser as out of range.
            error = fmt::format("{}: (top): not valid JSON (a number is out of range)", file);
            return std::nullopt;
        }
        error = fmt::format("{}: (top): not valid JSON", file);
        return std::nullopt;
    }
    if (detail::NestingDepth(j) > detail::MaxNesting) {
        error = fmt::format("{}: (top): arrays and objects nest deeper than {} levels", file,
                            detail::MaxNesting);
        return std::nullopt;
    }
    // A throw discards the partly read recipe, so the caller gets a whole one or none. The message
    // has the form "FILE: voices[0].freq: expected a number, got a string".
    try {
        return ReadRecipe(j);
    } catch (const RecipeError& e) {
        error = fmt::format("{}: {}: {}", file, e.path, e.problem);
        return std::nullopt;
    }
}

// Accepts a letter in either case, an optional '#' or 'b', an optional '-' and a single octave
// digit; anything else gives 0. "A4" has semitone 9 and octave 4, so midi is 5 * 12 + 9 = 69 and
// the result 440 Hz. "bb3" reads as B flat: 4 * 12 + 10 = 58, about 233 Hz.
float SoundRecipe::NoteFrequency(std::string_view name) {
    if (name.size() < 2) return 0;
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = semis[letter - 'A'];
    size_t i = 1;
    // The semitone may leave 0..11, and the sum below carries it into the next octave: "Cb4" gives
    // 60 - 1 = 59, the same as "B3".
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // A name such as "C#" ends here, before name[i] is read.
    if (i >= name.size()) return 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    // Exactly one character must remain, so "C10" is refused. The length is tested first, which
    // keeps "C-" from being read past its end.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone; // A4 = 69
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

} // namespace platform

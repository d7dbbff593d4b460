/*
 * Turns a clip name into a synthesized sound. A hash of the name seeds one random generator and
 * sets the pitch shift, the words in the name (or else the hash) pick a family, and the family
 * yields a recipe of timed notes. Rendering adds the notes into one buffer of doubles, which is
 * then scaled to 16-bit samples. The same generator serves first the recipe and then the noise, so
 * adding or moving a draw changes what existing names sound like.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr double kRate = AudioClip::kDefaultFrequency;
constexpr double kTwoPi = 6.283185307179586;

enum class Family { Melody, Blip, Chime, Rise, Fall, Thud, Noise, Sweep };

enum class Wave { Sine, Triangle, Noise };

// One sounding element: a tone gliding from one frequency to another (for noise, the cutoff of
// its low-pass filter), with a short attack, an exponential decay and a short release.
struct Note {
    double start;
    double duration;
    double freqFrom;
    double freqTo;
    Wave wave;
    double amplitude;
    double decay;  // per second
};

struct Recipe {
    double length;
    std::vector<Note> notes;
    double peak;  // of full scale
};

// Row order settles names that match twice: "backdrop" holds both "back" and "drop" and becomes
// Fall, whose row comes first. Words must be lower case, since they are looked up in the lowered
// name, and unused slots of the ten stay empty.
const std::array<std::pair<Family, std::array<std::string_view, 10>>, 8> kWords{{
    {Family::Melody, {"music", "bgm", "season", "theme"}},
    {Family::Blip, {"click", "tab", "finger", "button"}},
    {Family::Chime, {"coin", "pence", "diamond", "money", "cash", "buy", "gold", "copper", "collect"}},
    {Family::Rise, {"win", "complete", "cheer", "reward", "level", "star", "up", "shine"}},
    {Family::Fall, {"lose", "fail", "down", "back"}},
    {Family::Thud, {"box", "drop", "thud", "throw", "build", "construction", "door", "duck", "hit"}},
    {Family::Noise, {"smoke", "jet", "cloud", "wind", "atk", "shot", "fire", "whoosh"}},
    {Family::Sweep, {"open", "layer", "show", "dialog", "book", "equip", "circle"}},
}};

// FNV-1a: fixed by definition, unlike std::hash, so a name keeps its sound from build to build.
std::uint32_t HashName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Family FamilyOf(const std::string& name, std::uint32_t hash) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Words match anywhere inside the name. Empty slots must be skipped, because find reports an
    // empty word at position 0 and every name would become Melody.
    for (const auto& [family, words] : kWords)
        for (std::string_view word : words)
            if (!word.empty() && lower.find(word) != std::string::npos) return family;
    // The short families only: a button should not get an 8-second tune.
    constexpr std::array kShort{Family::Blip, Family::Chime, Family::Rise, Family::Fall,
                                Family::Thud, Family::Noise, Family::Sweep};
    return kShort[hash % kShort.size()];
}

double Semitones(double n) { return std::pow(2.0, n / 12.0); }

// Rests and steps of a tune drawn from the name's own generator (std::mt19937's sequence is fixed
// by the standard; the distributions are not, so values are mapped by hand).
Recipe Melody(double root, std::mt19937& rng) {
    constexpr std::array<int, 10> kPentatonic{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    constexpr double kStep = 0.25;
    constexpr int kSteps = 32;
    Recipe r{kSteps * kStep, {}, 0.5};
    int degree = 4;
    for (int i = 0; i < kSteps; ++i) {
        std::uint32_t draw = rng();
        // A random walk of -2 to +2 scale degrees, held within the table's 0 to 9; it moves on
        // rests too. The rest is decided by higher bits of the same draw, so a step costs one draw
        // whatever it plays.
        degree = std::clamp(degree + static_cast<int>(draw % 5) - 2, 0, static_cast<int>(kPentatonic.size()) - 1);
        bool rest = (draw >> 8) % 5 == 0;
        if (!rest) {
            double f = root * 2 * Semitones(kPentatonic[degree]);
            r.notes.push_back({i * kStep, kStep * 0.96, f, f, Wave::Triangle, 0.6, 5});
        }
        // Once a second a bass note starts, alternately an octave below the root and a fifth above
        // that: 110 Hz, then about 165 Hz for a root of 220. The last one ends at 7.96 s, inside
        // the 8-second clip.
        if (i % 4 == 0) {
            double bass = root / 2 * Semitones((i / 4) % 2 == 0 ? 0 : 7);
            r.notes.push_back({i * kStep, 4 * kStep * 0.96, bass, bass, Wave::Triangle, 0.5, 1.5});
        }
    }
    return r;
}

Recipe Arpeggio(double base, const std::vector<double>& ratios, double gap, double noteLength, double decay) {
    Recipe r{0, {}, 0.7};
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        double f = base * ratios[i];
        r.notes.push_back({i * gap, noteLength, f, f, Wave::Triangle, 1, decay});
    }
    // The end of the last note: four notes 0.07 s apart and 0.22 s long give 0.43 s. At least one
    // ratio is needed, as the unsigned size minus one would wrap.
    r.length = (ratios.size() - 1) * gap + noteLength;
    return r;
}

Recipe RecipeFor(Family family, double pitch, std::mt19937& rng) {
    switch (family) {
        case Family::Melody: return Melody(220 * pitch, rng);
        case Family::Blip: return {0.05, {{0, 0.05, 1500 * pitch, 1200 * pitch, Wave::Triangle, 1, 40}}, 0.7};
        case Family::Chime: {
            const double f = 1318.5 * pitch;
            // Two strikes, the second a fifth higher and ending exactly at the length (0.08 + 0.57
            // = 0.65). Each carries a quieter, faster-fading partial at 2.76 times its pitch for a
            // metallic ring.
            return {0.65,
                    {{0, 0.5, f, f, Wave::Sine, 1, 7},
                     {0, 0.3, f * 2.76, f * 2.76, Wave::Sine, 0.25, 14},
                     {0.08, 0.57, f * 1.498, f * 1.498, Wave::Sine, 0.9, 6},
                     {0.08, 0.3, f * 1.498 * 2.76, f * 1.498 * 2.76, Wave::Sine, 0.2, 14}},
                    0.7};
        }
        case Family::Rise: return Arpeggio(523.25 * pitch, {1, 1.26, 1.498, 2}, 0.07, 0.22, 8);
        case Family::Fall: return Arpeggio(392 * pitch, {1.498, 1.189, 1, 0.749}, 0.12, 0.3, 5);
        case Family::Thud:
            return {0.25,
                    {{0, 0.25, 160 * pitch, 45 * pitch, Wave::Sine, 1, 14},
                     {0, 0.06, 900 * pitch, 900 * pitch, Wave::Noise, 0.5, 40}},
                    0.75};
        case Family::Noise:
            return {0.35,
                    {{0, 0.35, 2500 * pitch, 1200 * pitch, Wave::Noise, 1, 9},
                     {0, 0.35, 600 * pitch, 600 * pitch, Wave::Noise, 0.6, 5}},
                    0.6};
        case Family::Sweep:
            return {0.22,
                    {{0, 0.22, 450 * pitch, 1300 * pitch, Wave::Sine, 1, 4},
                     {0, 0.22, 900 * pitch, 2600 * pitch, Wave::Triangle, 0.3, 6}},
                    0.65};
    }
    return {};
}

double WaveAt(Wave wave, double phase) {
    double cycle = phase / kTwoPi;
    cycle -= std::floor(cycle);
    // Runs from 1 at the start of the cycle to -1 at its middle and back. As it starts at full
    // height, the attack ramp in Render is what prevents a click.
    if (wave == Wave::Triangle) return 4 * std::abs(cycle - 0.5) - 1;
    return std::sin(phase);
}

// Both the announced clip length and the mix buffer are sized here, so the two agree.
std::size_t SampleCount(const Recipe& recipe) { return static_cast<std::size_t>(recipe.length * kRate); }

void Render(const Note& note, std::vector<double>& mix, std::mt19937& rng) {
    constexpr double kAttack = 0.004;
    constexpr double kRelease = 0.008;
    const std::size_t first = static_cast<std::size_t>(note.start * kRate);
    const std::size_t count = static_cast<std::size_t>(note.duration * kRate);
    double phase = 0;
    double filtered = 0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = i / kRate;
        const double freq = note.freqFrom + (note.freqTo - note.freqFrom) * (t / note.duration);
        double value;
        if (note.wave == Wave::Noise) {
            double white = (rng() >> 8) * (2.0 / 16777216.0) - 1;
            filtered += (1 - std::exp(-kTwoPi * freq / kRate)) * (white - filtered);
            value = filtered;
        } else {
            value = WaveAt(note.wave, phase);
            // The phase is summed sample by sample, since computing it as current frequency times
            // time would bend a glide past its target pitch.
            phase += kTwoPi * freq / kRate;
        }
        // Rises over 4 ms and falls over the last 8 ms, on top of the decay: 2 ms into a blip with
        // decay 40 the ramp is 0.5 and the decay 0.92, giving about 0.46.
        const double envelope = std::min({1.0, t / kAttack, (note.duration - t) / kRelease}) * std::exp(-note.decay * t);
        mix[first + i] += note.amplitude * envelope * value;
    }
}

// The mix of the recipe's notes, scaled to its peak. Noise notes draw on `rng`, which goes on
// from where the recipe left it.
std::vector<std::int16_t> Mix(const Recipe& recipe, std::mt19937& rng) {
    std::vector<double> mix(SampleCount(recipe), 0.0);
    for (const Note& note : recipe.notes) Render(note, mix, rng);

    double loudest = 0;
    for (double v : mix) loudest = std::max(loudest, std::abs(v));
    // Overlapping notes may add up to more than 1, so the loudest sample sets the scale: a peak of
    // 0.7 puts it at about 22937. A silent mix gets gain 0 instead of a division by zero.
    const double gain = loudest > 0 ? recipe.peak * 32767 / loudest : 0;
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain));
    return pcm;
}

}  // namespace

AudioClipPtr SynthesizeClip(const std::string& name) {
    const std::uint32_t hash = HashName(name);
    std::mt19937 rng(hash);
    // The hash without its low byte gives -3 to 3 semitones, a factor from about 0.84 to 1.19.
    const double pitch = Semitones(static_cast<int>((hash >> 8) % 7) - 3);
    Recipe recipe = RecipeFor(FamilyOf(name, hash), pitch, rng);
    // The recipe is cheap; the mix is made only when the samples are first wanted.
    const std::size_t samples = SampleCount(recipe);
    // The lambda holds its own generator, copied after the recipe made its draws, and is mutable
    // because noise notes advance it.
    return std::make_shared<const AudioClip>(
        name, samples, [recipe = std::move(recipe), rng]() mutable { return Mix(recipe, rng); });
}

}  // namespace engine

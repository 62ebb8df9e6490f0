// The background loop: 16 bars at 125 bpm in C major, marimba over off-beat piano, a bouncing
// bass and light drums. Everything is mixed into a loop buffer, so notes and echoes that ring
// past the last bar sound again over the first and the loop point cannot click.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "synth_sounds/delay.h"
#include "synth_sounds/instruments.h"
#include "synth_sounds/loop_mix.h"
#include "synth_sounds/mastering.h"
#include "synth_sounds/noise.h"
#include "synth_sounds/pitch.h"
#include "synth_sounds/reverb.h"
#include "synth_sounds/synth.h"

namespace wingle::synth {

namespace {

constexpr int kBpm = 125;
constexpr int kBars = 16;
constexpr int kStepsPerBar = 16;
// At 125 bpm a sixteenth is a whole number of samples, so the grid never drifts.
constexpr std::size_t kStepFrames = kSampleRate * 60 / kBpm / 4;
static_assert(kStepFrames * kBpm * 4 == kSampleRate * 60);
constexpr double kStepSeconds = static_cast<double>(kStepFrames) / kSampleRate;
constexpr std::size_t kLoopFrames = kStepFrames * kStepsPerBar * kBars;

std::size_t at(int bar, int step) {
    return (static_cast<std::size_t>(bar) * kStepsPerBar + static_cast<std::size_t>(step)) *
           kStepFrames;
}

struct Chord {
    int bass;
    std::array<int, 3> voicing;
};

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kEm{40, {59, 64, 67}};
constexpr Chord kDm{38, {57, 62, 65}};

// Two eight-bar halves; the last bar's G leads back into the first bar's C.
constexpr std::array<Chord, kBars> kProgression = {kC, kG, kAm, kF,  kC,  kG, kF, kG,
                                                   kF, kG, kEm, kAm, kDm, kG, kC, kG};

// Where a tune note starts and how long it is, in eighth notes.
struct MelodyNote {
    int bar;
    int eighth;
    int eighths;
    int midi;
};

// clang-format off
constexpr MelodyNote kMelody[] = {
    {0, 0, 1, 76}, {0, 1, 2, 79}, {0, 3, 1, 79}, {0, 4, 2, 76}, {0, 6, 2, 72},
    {1, 0, 1, 74}, {1, 1, 2, 79}, {1, 3, 1, 79}, {1, 4, 2, 77}, {1, 6, 2, 74},
    {2, 0, 1, 72}, {2, 1, 2, 76}, {2, 3, 1, 81}, {2, 4, 2, 79}, {2, 6, 2, 76},
    {3, 0, 1, 77}, {3, 1, 1, 76}, {3, 2, 1, 74}, {3, 3, 1, 72}, {3, 4, 2, 69},
    {3, 6, 2, 72},
    {4, 0, 1, 76}, {4, 1, 2, 79}, {4, 3, 1, 79}, {4, 4, 2, 76}, {4, 6, 2, 84},
    {5, 0, 2, 83}, {5, 2, 1, 81}, {5, 3, 1, 79}, {5, 4, 2, 74}, {5, 6, 2, 79},
    {6, 0, 1, 81}, {6, 1, 1, 79}, {6, 2, 1, 77}, {6, 3, 1, 76}, {6, 4, 2, 77},
    {6, 6, 2, 81},
    {7, 0, 3, 79}, {7, 4, 1, 71}, {7, 5, 1, 74}, {7, 6, 2, 79},
    {8, 0, 2, 81}, {8, 2, 1, 84}, {8, 3, 1, 81}, {8, 4, 2, 79}, {8, 6, 2, 77},
    {9, 0, 2, 79}, {9, 2, 1, 83}, {9, 3, 1, 79}, {9, 4, 2, 74}, {9, 6, 2, 71},
    {10, 0, 1, 76}, {10, 1, 1, 79}, {10, 2, 2, 83}, {10, 4, 1, 79}, {10, 5, 1, 76},
    {10, 6, 2, 71},
    {11, 0, 2, 72}, {11, 2, 1, 76}, {11, 3, 3, 81}, {11, 6, 2, 79},
    {12, 0, 1, 77}, {12, 1, 1, 81}, {12, 2, 2, 86}, {12, 4, 1, 84}, {12, 5, 1, 81},
    {12, 6, 2, 77},
    {13, 0, 2, 79}, {13, 2, 1, 77}, {13, 3, 1, 76}, {13, 4, 1, 74}, {13, 5, 1, 71},
    {13, 6, 2, 74},
    {14, 0, 1, 72}, {14, 1, 1, 76}, {14, 2, 1, 79}, {14, 3, 3, 84}, {14, 6, 1, 79},
    {14, 7, 1, 76},
    {15, 0, 2, 74}, {15, 4, 1, 67}, {15, 5, 1, 71}, {15, 6, 1, 74}, {15, 7, 1, 77},
};
// clang-format on

struct BassHit {
    int step;
    int steps;
    int interval;
};

// Root, octave and fifth in a bouncing figure that leaves the off-beats to the piano.
constexpr std::array<BassHit, 7> kBassFigure = {
    {{0, 3, 0}, {3, 1, 0}, {6, 2, 12}, {8, 2, 0}, {10, 2, 7}, {12, 2, 0}, {14, 2, 12}}};

struct Buses {
    LoopMix mix{kLoopFrames};
    LoopSend room{kLoopFrames};
    LoopSend echo{kLoopFrames};

    void add(const Buses& other) {
        mix.add(other.mix, 1.0);
        room.add(other.room);
        echo.add(other.echo);
    }
};

// The loop repeats a handful of notes many times; like a sampler, render each one only once.
class NoteCache {
  public:
    template <class Render>
    const std::vector<float>& get(int instrument, int pitch, int variant, Render&& render) {
        const auto key = std::make_tuple(instrument, pitch, variant);
        auto found = notes_.find(key);
        if (found == notes_.end()) found = notes_.emplace(key, render()).first;
        return found->second;
    }

  private:
    std::map<std::tuple<int, int, int>, std::vector<float>> notes_;
};

enum Instrument { kMarimba, kBell, kPiano, kPad, kBass, kHat };

void play_melody(Buses& b, NoteCache& cache, Rng& rng) {
    for (const MelodyNote& n : kMelody) {
        const std::size_t start = at(n.bar, 2 * n.eighth);
        const int accent = n.eighth % 2 == 0 ? 1 : 0;
        const auto& note = cache.get(kMarimba, n.midi, accent, [&] {
            return marimba(midi_hz(n.midi), accent != 0 ? 1.0 : 0.82, rng);
        });
        b.mix.add(start, note, 0.4, 0.05);
        b.room.add(start, note, 0.16);
        b.echo.add(start, note, 0.13);
        // In the second half a glassy bell doubles the tune an octave up for lift.
        if (n.bar >= 8) {
            const double gate = n.eighths * 2 * kStepSeconds;
            const auto& bell = cache.get(kBell, n.midi, n.eighths, [&] {
                return chime(midi_hz(n.midi + 12), 0.18, gate + 0.25);
            });
            b.mix.add(start, bell, 0.06, -0.2);
            b.room.add(start, bell, 0.08);
        }
    }
}

void play_chords(Buses& b, NoteCache& cache, Rng& rng) {
    constexpr std::array<double, 3> kPans = {-0.35, 0.0, 0.35};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        for (std::size_t v = 0; v < chord.voicing.size(); ++v) {
            const int midi = chord.voicing[v];
            const double hz = midi_hz(midi);
            const auto& stab = cache.get(kPiano, midi, 0, [&] { return electric_piano(hz, 0.14); });
            for (const int step : {2, 6, 10, 14}) {
                b.mix.add(at(bar, step), stab, 0.2, kPans[v]);
                b.room.add(at(bar, step), stab, 0.15);
            }
            const auto& pad = cache.get(kPad, midi, 0, [&] {
                return soft_pad(hz, kStepsPerBar * kStepSeconds - 0.1, rng);
            });
            b.mix.add(at(bar, 0), pad, 0.07, -kPans[v]);
        }
    }
}

void play_bass(Buses& b, NoteCache& cache, Rng&) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[static_cast<std::size_t>(bar)].bass;
        for (const BassHit& hit : kBassFigure) {
            const int midi = root + hit.interval;
            const auto& note = cache.get(kBass, midi, hit.steps, [&] {
                return pluck_bass(midi_hz(midi), hit.steps * kStepSeconds * 0.8);
            });
            b.mix.add(at(bar, hit.step), note, 0.4, 0.0);
        }
    }
}

void play_drums(Buses& b, NoteCache& cache, Rng& rng) {
    const auto kick_hit = kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const bool second_half = bar >= 8;
        for (const int step : {0, 8}) b.mix.add(at(bar, step), kick_hit, 0.55, 0.0);
        if (bar % 4 == 3) b.mix.add(at(bar, 11), kick_hit, 0.35, 0.0);

        const bool fill = bar == kBars - 1;
        for (const int step : {4, 12}) {
            if (fill && step == 12) break;
            const auto hit = snare(rng);
            b.mix.add(at(bar, step), hit, 0.3, 0.0);
            b.room.add(at(bar, step), hit, 0.12);
        }
        if (fill) {
            for (int step = 12; step < kStepsPerBar; ++step) {
                const auto hit = snare(rng);
                const double gain = 0.15 + 0.05 * (step - 12);
                b.mix.add(at(bar, step), hit, gain, 0.0);
                b.room.add(at(bar, step), hit, gain * 0.4);
            }
        }

        for (int step = 0; step < kStepsPerBar; ++step) {
            const bool off_beat = step % 4 == 2;
            const bool open = bar % 2 == 1 && step == 14;
            // Eighths, leaning on the off-beats; quiet sixteenths join in the second half.
            double gain = 0.0;
            if (step % 2 == 0) {
                gain = off_beat ? 0.22 : 0.12;
            } else if (second_half) {
                gain = 0.06;
            }
            if (gain == 0.0) continue;
            // A few takes of each hat, picked at random, so the noise does not repeat exactly.
            const int take = static_cast<int>(rng.uniform() * 4.0);
            const auto& hit = cache.get(kHat, open ? 1 : 0, take,
                                        [&] { return hi_hat(rng, open ? 0.09 : 0.02); });
            b.mix.add(at(bar, step), hit, open ? 0.14 : gain * rng.between(0.85, 1.1), 0.25);
        }
        if (bar == 0 || bar == 8) {
            const auto crash = cymbal(rng, 0.5);
            b.mix.add(at(bar, 0), crash, 0.07, -0.2);
            b.room.add(at(bar, 0), crash, 0.05);
        }
    }
}

// Each track plays on its own buses from its own seed, so the tracks can render side by side and
// still come out the same on every build.
struct Track {
    void (*play)(Buses&, NoteCache&, Rng&);
    std::uint64_t seed;
};

constexpr std::array<Track, 4> kTracks = {{{&play_melody, 0x3E10D1},
                                           {&play_chords, 0xC40D5},
                                           {&play_bass, 0xBA55},
                                           {&play_drums, 0xD2C35}}};

}  // namespace

Clip render_bg_music() {
    std::vector<std::future<Buses>> tracks;
    for (const Track& track : kTracks) {
        tracks.push_back(std::async(std::launch::async, [track] {
            Buses buses;
            NoteCache cache;
            Rng rng(track.seed);
            track.play(buses, cache, rng);
            return buses;
        }));
    }
    Buses buses = tracks.front().get();
    for (std::size_t i = 1; i < tracks.size(); ++i) buses.add(tracks[i].get());

    // A few seconds of warm-up lets the tails settle to what the loop's end leaves behind.
    // The room's two sides share nothing, so each gets a thread.
    const auto room_side = [&buses](Reverb::Side side) {
        return std::async(std::launch::async, [&buses, side] {
            Reverb reverb(0.6, 0.4);
            return looped_channel(buses.room, frames_for(4.0),
                                  [&](const float* in, float* out, std::size_t n) {
                                      reverb.process(in, out, n, side);
                                  });
        });
    };
    auto room_left = room_side(Reverb::Side::kLeft);
    auto room_right = room_side(Reverb::Side::kRight);
    PingPongDelay delay(3 * kStepFrames, 0.32, 3500.0);
    buses.mix.add(looped_effect(buses.echo, delay, frames_for(6.0)), 1.0);
    buses.mix.add(LoopMix(room_left.get(), room_right.get()), 1.0);

    Clip clip = buses.mix.to_clip();
    remove_dc(clip.samples, clip.channels);
    soft_limit(clip.samples, 0.7);
    normalise_peak(clip.samples, kMusicPeakDbfs);
    return clip;
}

}  // namespace wingle::synth

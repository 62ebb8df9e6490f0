// The end-of-run jingles: a sorry little trombone and a winner's fanfare.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "synth_sounds/envelope.h"
#include "synth_sounds/filter.h"
#include "synth_sounds/instruments.h"
#include "synth_sounds/mastering.h"
#include "synth_sounds/noise.h"
#include "synth_sounds/oscillator.h"
#include "synth_sounds/pitch.h"
#include "synth_sounds/render.h"
#include "synth_sounds/reverb.h"
#include "synth_sounds/synth.h"

namespace wingle::synth {

namespace {

// A muted horn "wah": the mute opens and closes over each note. The last note sags in pitch and
// wobbles, which is what makes it sad rather than just low.
std::vector<float> wah_note(double hz, double gate_s, bool last) {
    const Adsr amp{0.02, 0.12, 0.8, last ? 0.12 : 0.05};
    Oscillator saw(Wave::kSaw);
    Oscillator square(Wave::kSquare, 0.25);
    Svf mute;
    auto note = render(amp.length(gate_s), [&](double t) {
        const double scoop = -0.6 * std::exp(-t / 0.025);
        double bend = 0.0;
        double wobble = 0.0;
        if (last) {
            const double sag = std::clamp((t - 0.15) / (gate_s - 0.15), 0.0, 1.0);
            bend = -2.0 * sag * sag;
            wobble = 0.35 * std::min(1.0, t / 0.25) * std::sin(kTwoPi * 6.0 * t);
        }
        const double f = hz * semitones(scoop + bend + wobble);
        // Open fast, close slowly; the last note closes with its sag.
        const double open = last ? std::exp(-std::max(0.0, t - 0.05) / 0.35)
                                 : std::exp(-std::max(0.0, t - 0.04) / 0.09);
        const double mute_open = std::min(1.0, t / 0.04) * open;
        mute.tune(350.0 + 1700.0 * mute_open, 2.6);
        mute.process(0.6 * saw.next(f) + 0.4 * square.next(f));
        return amp.level(t, gate_s) * mute.low();
    });
    fade_edges(note, 1, 0.0, 0.01);
    return note;
}

}  // namespace

Clip render_game_over() {
    const double length = 1.2;
    std::vector<float> v(frames_for(length), 0.0F);
    struct Wah {
        double start, gate;
        int midi;
    };
    constexpr std::array<Wah, 4> kWahs = {
        {{0.0, 0.16, 67}, {0.21, 0.16, 66}, {0.42, 0.16, 65}, {0.63, 0.42, 64}}};
    for (const Wah& wah : kWahs) {
        mix_into(v, wah_note(midi_hz(wah.midi), wah.gate, &wah == &kWahs.back()), wah.start, 1.0);
    }
    add_room(v, 0.25, 0.4, 0.5);
    return finish_effect(std::move(v), {0.001, 0.08, 0.85});
}

Clip render_level_complete() {
    const double length = 2.0;
    std::vector<float> v(frames_for(length), 0.0F);
    // A rising call that lands on a held high C over the full chord.
    struct Call {
        double start, gate;
        int midi;
    };
    constexpr std::array<Call, 6> kCall = {{{0.0, 0.08, 67},
                                            {0.1, 0.08, 72},
                                            {0.2, 0.08, 76},
                                            {0.3, 0.18, 79},
                                            {0.52, 0.1, 76},
                                            {0.66, 0.95, 84}}};
    for (const Call& note : kCall) {
        mix_into(v, brass(midi_hz(note.midi), note.gate, 0.3), note.start, 0.55);
    }
    const double landing = kCall.back().start;
    for (const int midi : {60, 64, 67, 72}) {
        mix_into(v, brass(midi_hz(midi), 0.95, 10.0), landing, 0.22);
    }
    mix_into(v, brass(midi_hz(48), 0.95, 10.0), landing, 0.3);
    // Sparkles running up over the held chord.
    constexpr std::array<int, 5> kSparkle = {84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        mix_into(v, chime(midi_hz(kSparkle[i]), 0.25, 0.8), landing + 0.07 * static_cast<double>(i),
                 0.12);
    }
    Rng rng(0xFA4F);
    mix_into(v, kick(), landing, 0.5);
    mix_into(v, snare(rng), landing, 0.22);
    mix_into(v, cymbal(rng, 0.35), landing, 0.08);
    add_room(v, 0.35, 0.55, 0.45);
    return finish_effect(std::move(v), {0.001, 0.25, 0.8});
}

}  // namespace wingle::synth

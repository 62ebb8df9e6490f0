// Short sounds heard again and again: kept soft and round so they never tire.
#include <algorithm>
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

Clip render_button_click() {
    // A small wooden "tock": a body that drops quickly in pitch, an inharmonic overtone that is
    // gone in a few milliseconds, and a breath of noise for the contact.
    Rng rng(0xC11C);
    Oscillator body(Wave::kSine);
    Oscillator overtone(Wave::kSine);
    Svf contact(3800.0, 1.5);
    auto v = render(0.06, [&](double t) {
        const double hz = 760.0 + 520.0 * std::exp(-t / 0.004);
        contact.process(rng.bipolar());
        return perc(t, 0.0008, 0.014) * body.next(hz) +
               0.3 * perc(t, 0.0005, 0.003) * overtone.next(hz * 2.76) +
               0.12 * perc(t, 0.0003, 0.0015) * contact.band();
    });
    return finish_effect(std::move(v), {0.0004, 0.015, 0.9});
}

Clip render_jump() {
    // A wing flap: a tone that whoops up, easing out as it arrives, with a springy wobble, over
    // a puff of air whose colour rises with it.
    Rng rng(0x1A4D);
    Oscillator tone(Wave::kSine);
    Oscillator edge(Wave::kTriangle);
    Svf air;
    Svf soften(2600.0, 0.7);
    auto v = render(0.18, [&](double t) {
        const double x = std::min(1.0, t / 0.13);
        const double rise = 1.0 - (1.0 - x) * (1.0 - x);
        const double wobble = 0.035 * std::sin(kTwoPi * 19.0 * t) * std::exp(-t / 0.07);
        const double hz = 330.0 * std::pow(2.7, rise) * (1.0 + wobble);
        soften.process(0.85 * tone.next(hz) + 0.2 * edge.next(hz * 2.0));
        const double amp = t < 0.006 ? t / 0.006 : std::exp(-std::max(0.0, t - 0.04) / 0.045);
        air.tune(600.0 + 2400.0 * rise, 1.4);
        air.process(rng.bipolar());
        return amp * soften.low() + 0.3 * perc(t, 0.015, 0.035) * air.band();
    });
    return finish_effect(std::move(v), {0.001, 0.02, 0.85});
}

Clip render_point() {
    // Two quick bell notes a fourth apart, the second one left to ring.
    const double length = 0.35;
    std::vector<float> v(frames_for(length), 0.0F);
    mix_into(v, chime(midi_hz(83), 0.07, 0.12), 0.0, 0.75);
    mix_into(v, chime(midi_hz(88), 0.11, length - 0.075), 0.075, 1.0);
    add_room(v, 0.35, 0.3, 0.5);
    return finish_effect(std::move(v), {0.0005, 0.05, 0.85});
}

}  // namespace wingle::synth

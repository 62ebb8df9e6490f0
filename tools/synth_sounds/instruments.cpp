/*
 * Renders single notes and drum hits as mono sample buffers. Each function sets up its
 * oscillators, envelopes and filters, then hands render() a callback that advances them by one
 * step and returns a sample, so the callback has to run once per sample and in order. The result
 * passes through tail_faded() to end in silence. Functions that take an Rng draw from the caller's
 * generator, so the order of calls affects the noise or phases they get.
 */
#include "synth_sounds/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth_sounds/envelope.h"
#include "synth_sounds/filter.h"
#include "synth_sounds/mastering.h"
#include "synth_sounds/oscillator.h"
#include "synth_sounds/pitch.h"
#include "synth_sounds/render.h"

namespace wingle::synth {

namespace {

// Every note ends on a short fade, in case a decay has not quite reached silence.
std::vector<float> tail_faded(std::vector<float> note, double fade_s) {
    // One channel, no fade at the start, and fade_s seconds at the end.
    fade_edges(note, 1, 0.0, fade_s);
    return note;
}

}  // namespace

// Three decaying sines for the bar plus a brief filtered noise for the mallet. Velocity acts
// twice: it scales the whole note, and through bright it takes more off the upper modes of a soft
// one.
std::vector<float> marimba(double hz, double velocity, Rng& rng) {
    // Low bars ring longer than high ones.
    const double tau = 0.32 * std::pow(440.0 / hz, 0.35);
    const double bright = 0.6 + 0.4 * velocity;
    // A tuned bar's upper modes sit near 4x and 10x; they fade long before the fundamental.
    FixedSine fundamental(hz);
    FixedSine second(hz * 3.93);
    FixedSine third(hz * 9.7);
    // The upper modes decay in 16 % and 5 % of the fundamental's time, so the tone soon thins to a
    // plain sine.
    Decay d1(0.0015, tau);
    Decay d2(0.0015, tau * 0.16);
    Decay d3(0.0015, tau * 0.05);
    Decay knock_env(0.0005, 0.003);
    Svf knock(2400.0, 0.9);
    // Ten time constants of the knock's envelope, after which it is inaudible; from there on no
    // more random numbers are drawn.
    const std::size_t knock_frames = frames_for(0.03);
    std::size_t frame = 0;
    // Five time constants, but 1.2 s at most: at 440 Hz tau is 0.32 and 1.6 s is cut to 1.2, while
    // 1760 Hz has a tau near 0.2 and ends after about 0.99 s by itself.
    return tail_faded(render(std::min(1.2, 5.0 * tau),
                             [&](double) {
                                 double s = d1.next() * fundamental.next() +
                                            bright * (0.22 * d2.next() * second.next() +
                                                      0.05 * d3.next() * third.next());
                                 if (frame++ < knock_frames) {
                                     knock.process(rng.bipolar());
                                     s += 0.12 * bright * knock_env.next() * knock.band();
                                 }
                                 return velocity * s;
                             }),
                      0.05);
}

// A sine whose phase is pushed by a second sine at 3.5 times its frequency, which gives
// inharmonic, bell-like partials, with a quieter octave on top. The final fade is 0.03 s but never
// more than a third of the note, so a very short chime keeps its body.
std::vector<float> chime(double hz, double decay_s, double length_s) {
    FixedSine modulator(hz * 3.5);
    FixedSine octave(hz * 2.0);
    Decay body(0.001, decay_s);
    Decay upper(0.001, decay_s * 0.45);
    Decay shimmer(0.0, 0.025);
    double phase = 0.0;
    const double step = kTwoPi * hz / kSampleRate;
    return tail_faded(render(length_s,
                             [&](double) {
                                 // The modulation drops from about 0.75 to 0.05 within a fraction
                                 // of a second, so the strike is bright and the ring nearly pure.
                                 const double index = 0.7 * shimmer.next() + 0.05;
                                 const double carrier = std::sin(phase + index * modulator.next());
                                 phase += step;
                                 // Keeps the phase small, so precision does not suffer over a long
                                 // note; the sine is the same after a full turn.
                                 if (phase > kTwoPi) phase -= kTwoPi;
                                 return body.next() * carrier + 0.25 * upper.next() * octave.next();
                             }),
                      std::min(0.03, length_s / 3.0));
}

// Phase modulation at the note's own frequency keeps the partials harmonic, and a very short one
// at seven times that frequency adds the ping of the attack. The buffer is longer than gate_s by
// the release time.
std::vector<float> electric_piano(double hz, double gate_s) {
    const Adsr amp{0.002, 0.5, 0.35, 0.12};
    Adsr::Player level(amp, gate_s);
    FixedSine modulator(hz);
    FixedSine tine(hz * 7.0);
    Decay bright(0.0, 0.08);
    Decay ping(0.0, 0.012);
    double phase = 0.0;
    const double step = kTwoPi * hz / kSampleRate;
    return tail_faded(render(amp.length(gate_s),
                             [&](double) {
                                 // Falls from about 1.6 to 0.3, so the note starts bright and
                                 // turns mellow while it is held.
                                 const double index = 0.3 + 1.3 * bright.next();
                                 const double s = std::sin(phase + index * modulator.next() +
                                                           0.4 * ping.next() * tine.next());
                                 phase += step;
                                 if (phase > kTwoPi) phase -= kTwoPi;
                                 return level.next() * s;
                             }),
                      0.01);
}

// A saw and a square through a low-pass that closes quickly, which makes the pluck.
std::vector<float> pluck_bass(double hz, double gate_s) {
    const Adsr amp{0.004, 0.25, 0.6, 0.06};
    Adsr::Player level(amp, gate_s);
    Oscillator saw(Wave::kSaw);
    Oscillator square(Wave::kSquare);
    FixedSine sub(hz);
    Decay snap(0.0, 0.07);
    Svf filter;
    return tail_faded(render(amp.length(gate_s),
                             [&](double) {
                                 // The cutoff falls from about 1720 Hz towards 220 Hz with a time
                                 // constant of 0.07 s, whatever the pitch of the note.
                                 filter.tune(220.0 + 1500.0 * snap.next(), 1.3);
                                 filter.process(0.65 * saw.next(hz) + 0.35 * square.next(hz));
                                 // The sine is added after the filter, so the fundamental keeps
                                 // its weight when the cutoff is low.
                                 return level.next() * (filter.low() + 0.6 * sub.next());
                             }),
                      0.01);
}

// Two slightly detuned saws and a triangle an octave below, all through a fixed low-pass. Random
// starting phases keep the notes of a chord from beginning in step.
std::vector<float> soft_pad(double hz, double gate_s, Rng& rng) {
    const Adsr amp{0.35, 0.6, 0.75, 0.5};
    Adsr::Player level(amp, gate_s);
    Oscillator a(Wave::kSaw, rng.uniform());
    Oscillator b(Wave::kSaw, rng.uniform());
    Oscillator c(Wave::kTriangle, rng.uniform());
    const double up = hz * semitones(0.08);
    const double down = hz * semitones(-0.08);
    Svf filter(1100.0, 0.6);
    return tail_faded(
        render(amp.length(gate_s),
               [&](double) {
                   filter.process(0.4 * (a.next(up) + b.next(down)) + 0.5 * c.next(hz * 0.5));
                   return level.next() * filter.low();
               }),
        0.02);
}

// Two detuned saws and a square an octave lower, with pitch and cutoff moving during the note.
// Vibrato starts vibrato_after_s seconds in, so a shorter note has none.
std::vector<float> brass(double hz, double gate_s, double vibrato_after_s) {
    const Adsr amp{0.015, 0.2, 0.75, 0.16};
    Adsr::Player level(amp, gate_s);
    Oscillator a(Wave::kSaw, 0.0);
    Oscillator b(Wave::kSaw, 0.37);
    Oscillator low(Wave::kSquare, 0.11);
    // Brass scoops up into the note and opens its tone as it is blown.
    Decay scoop(0.0, 0.018);
    Decay blow(0.0, 0.02);
    Decay settle(0.0, 0.15);
    FixedSine vibrato(5.5);
    const double wide = semitones(0.06);
    const double narrow = semitones(-0.06);
    Svf filter;
    return tail_faded(
        render(amp.length(gate_s),
               [&](double t) {
                   // Brings the vibrato in over 0.3 s, from none to full depth, instead of
                   // switching it on.
                   const double ease = std::clamp((t - vibrato_after_s) / 0.3, 0.0, 1.0);
                   // In semitones, as the division by 12 below shows: the pitch starts up to 0.4
                   // below the note and later swings 0.22 to either side.
                   const double bend = -0.4 * scoop.next() + 0.22 * ease * vibrato.next();
                   const double f = hz * std::exp2(bend / 12.0);
                   // The first factor opens the tone over some 20 ms and the second lets it ease
                   // back to 0.55, where the cutoff settles near 1.2 + 5 * 0.55 = 3.95 times the
                   // note's frequency.
                   const double open = (1.0 - blow.next()) * (0.55 + 0.45 * settle.next());
                   filter.tune(hz * (1.2 + 5.0 * open), 0.9);
                   filter.process(0.45 * (a.next(f * wide) + b.next(f * narrow)) +
                                  0.3 * low.next(f * 0.5));
                   return level.next() * filter.low();
               }),
        0.02);
}

// The generator is local with a fixed seed, so each call starts from the same noise.
std::vector<float> kick() {
    Oscillator body(Wave::kSine);
    OnePoleLowpass click_tone(3000.0);
    Rng rng(0x4B1C);
    return tail_faded(render(0.32,
                             [&](double t) {
                                 // The pitch drops from 160 Hz towards 50 Hz and has reached about
                                 // 90 Hz after 0.03 s, which gives the thump.
                                 const double hz = 50.0 + 110.0 * std::exp(-t / 0.03);
                                 // A little drive adds harmonics that small speakers can play.
                                 const double s = std::tanh(1.8 * body.next(hz)) / std::tanh(1.8);
                                 const double click =
                                     click_tone.process(rng.bipolar()) * perc(t, 0.0003, 0.0015);
                                 return perc(t, 0.001, 0.11) * s + 0.5 * click;
                             }),
                      0.04);
}

// A short 190 Hz tone for the drum's skin under louder filtered noise that rings slightly longer.
std::vector<float> snare(Rng& rng) {
    FixedSine tone(190.0);
    Svf rattle(3200.0, 0.6);
    return tail_faded(render(0.22,
                             [&](double t) {
                                 rattle.process(rng.bipolar());
                                 const double noise = rattle.band() + 0.25 * rattle.high();
                                 return 0.45 * perc(t, 0.001, 0.04) * tone.next() +
                                        0.9 * perc(t, 0.001, 0.055) * noise;
                             }),
                      0.03);
}

// Six time constants long, by which time the level is about 0.0025; the fade covers the last of
// them.
std::vector<float> hi_hat(Rng& rng, double decay_s) {
    Svf air(8500.0, 0.8);
    return tail_faded(render(decay_s * 6.0,
                             [&](double t) {
                                 air.process(rng.bipolar());
                                 return perc(t, 0.0005, decay_s) * air.high();
                             }),
                      decay_s);
}

// Only four time constants long, so about 2 % of the level is left at the end and the closing fade
// is needed to avoid a step.
std::vector<float> cymbal(Rng& rng, double decay_s) {
    Svf wash(6000.0, 0.7);
    Svf shimmer(9500.0, 2.0);
    return tail_faded(render(decay_s * 4.0,
                             [&](double t) {
                                 // One noise value feeds both filters, so they colour the same
                                 // sound and the generator advances once per sample.
                                 const double n = rng.bipolar();
                                 wash.process(n);
                                 shimmer.process(n);
                                 return perc(t, 0.002, decay_s) *
                                        (0.6 * wash.high() + 0.5 * shimmer.band());
                             }),
                      decay_s);
}

}  // namespace wingle::synth

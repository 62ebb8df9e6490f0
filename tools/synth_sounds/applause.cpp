// A small crowd clapping: each pair of hands has its own pitch, pace and patience.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "synth_sounds/envelope.h"
#include "synth_sounds/filter.h"
#include "synth_sounds/mastering.h"
#include "synth_sounds/noise.h"
#include "synth_sounds/render.h"
#include "synth_sounds/reverb.h"
#include "synth_sounds/synth.h"

namespace wingle::synth {

namespace {

constexpr double kLength = 2.5;
constexpr int kClappers = 60;

// How eagerly the crowd claps at time t: a quick swell, a while at full strength, a fade.
double crowd_level(double t) {
    const double swell = std::sqrt(std::min(1.0, t / 0.5));
    const double fade = std::pow(std::clamp((kLength - 0.1 - t) / 1.1, 0.0, 1.0), 1.5);
    return swell * fade;
}

// One clap: a noise burst through the resonance of the cupped hands.
std::vector<float> clap(Rng& rng, double centre_hz, double q, double tau) {
    Svf hands(centre_hz, q);
    return render(tau * 6.0, [&](double t) {
        hands.process(rng.bipolar());
        return perc(t, 0.0006, tau) * (hands.band() + 0.15 * hands.high());
    });
}

}  // namespace

Clip render_clap() {
    Rng rng(0xC1A9);
    std::vector<float> v(frames_for(kLength), 0.0F);
    for (int c = 0; c < kClappers; ++c) {
        const double centre = rng.between(850.0, 2600.0);
        const double q = rng.between(1.0, 2.2);
        const double interval = 1.0 / rng.between(3.0, 5.0);
        const double loudness = rng.between(0.4, 1.0);
        // Most join at once, a few late; the keen ones carry on a little longer.
        const double join = rng.uniform();
        double t = 0.5 * join * join;
        const double stop = rng.between(1.3, kLength - 0.15);
        while (t < stop) {
            const double tau = rng.between(0.005, 0.012);
            const double gain = loudness * rng.between(0.7, 1.0) * crowd_level(t);
            if (gain > 0.01) {
                std::vector<float> one = clap(rng, centre * rng.between(0.94, 1.06), q, tau);
                fade_edges(one, 1, 0.0, tau);
                mix_into(v, one, t, gain);
            }
            t += interval * rng.between(0.85, 1.15);
        }
    }
    // A soft wash of the claps too far away to hear one by one.
    Svf distance(1500.0, 0.7);
    for (std::size_t i = 0; i < v.size(); ++i) {
        distance.process(rng.bipolar());
        v[i] += static_cast<float>(0.15 * crowd_level(static_cast<double>(i) / kSampleRate) *
                                   distance.band());
    }
    // Takes the hiss off the top, which small speakers only make harsh.
    Svf soften(9000.0, 0.6);
    for (float& s : v) {
        soften.process(s);
        s = static_cast<float>(soften.low());
    }
    add_room(v, 0.5, 0.45, 0.35);
    return finish_effect(std::move(v), {0.002, 0.15, 0.45});
}

}  // namespace wingle::synth

#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace wingle::synth {

// A small stereo room: damped feedback combs in parallel, then allpasses in series. Left and
// right use slightly different delays, which is where the width comes from.
class Reverb {
  public:
    // size in [0, 1) sets the tail length, damping in [0, 1) how fast the highs die.
    Reverb(double size, double damping);

    enum class Side { kLeft = 0, kRight = 1 };

    // Writes (not adds) n frames of the wet signal. Blocks may be of any length; the state
    // carries over between calls. The sides share nothing, so they may run on two threads.
    void process(const float* in, float* out, std::size_t n, Side side);
    void process(const float* in, float* out_left, float* out_right, std::size_t n);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0F;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    static constexpr std::size_t kCombs = 4;
    static constexpr std::size_t kAllpasses = 2;

    void run_comb(Comb& c, const float* in, float* sum, std::size_t n) const;
    static void run_allpass(Allpass& a, float* io, std::size_t n);

    float feedback_;
    float damping_;
    std::array<std::array<Comb, kCombs>, 2> combs_;
    std::array<std::array<Allpass, kAllpasses>, 2> allpasses_;
};

// Adds a little room to a mono effect; the tail that would ring past the end is cut by the
// effect's own fade-out.
void add_room(std::vector<float>& mono, double wet, double size, double damping);

}  // namespace wingle::synth

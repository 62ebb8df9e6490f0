#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wingle {

// A run as a file: what it was played on (the game's version, the scene and mode, the seed and
// the ball's constants) and the fixed steps at which its taps landed and its buttons were
// pressed. The steps count from the run's scene being built; a tap at step n jumps in step n, a
// press at step n comes just before it.
struct Replay {
    static constexpr int format = 1;

    struct Press {
        long step = 0;
        std::string button;  // the button's path of names from its root, "Canvas/Panel/Again"
    };

    std::string version;
    std::string scene;
    int mode = 0;
    std::uint32_t seed = 0;
    float jump = 0, speed = 0, gravity_scale = 0;
    std::vector<long> taps;
    std::vector<Press> presses;
    // How it ended: the steps it ran, its score and the hash of the state after the last step.
    long steps = 0;
    int score = 0;
    std::string hash;

    std::string to_json() const;
    // Reads a replay made by this version of the game; otherwise nothing, and `problem` says why
    // in a few words.
    static std::optional<Replay> parse(const std::string& text, const std::string& version,
                                       std::string& problem);
    // Reads one from a file; the problem names the file.
    static std::optional<Replay> load(const std::string& path, const std::string& version,
                                      std::string& problem);
    bool save(const std::string& path) const;
};

}  // namespace wingle

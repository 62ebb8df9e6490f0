/*
 * Turns a recorded run into JSON and back, and reads and writes it as a file. Loading reads the
 * text under a size limit and passes it to parse, which checks the format, then the game version,
 * then the fields and the order of the inputs. A replay comes back only if all of that holds;
 * otherwise the result is empty and the problem text says why. The score and hash are carried
 * along, not compared here.
 */
#include "flow/replay.h"

#include <nlohmann/json.hpp>

#include "platform/core/regular_file.h"
#include "platform/device/files.h"

namespace wingle {
namespace {

// A replay of a long run is a few thousand step numbers; anything far larger is no replay.
constexpr std::size_t max_file_size = 4 << 20;

}  // namespace

std::string Replay::to_json() const {
    nlohmann::json j;
    j["replay"] = format;
    j["version"] = version;
    j["scene"] = scene;
    j["mode"] = mode;
    j["seed"] = seed;
    j["flight"] = {{"jump", jump}, {"speed", speed}, {"gravity_scale", gravity_scale}};
    j["taps"] = taps;
    // Starting from an explicit array makes a run without presses write [], where a default JSON
    // value would write null.
    nlohmann::json presses_json = nlohmann::json::array();
    for (const Press& p : presses) presses_json.push_back({{"step", p.step}, {"button", p.button}});
    j["presses"] = presses_json;
    j["end"] = {{"steps", steps}, {"score", score}, {"hash", hash}};
    return j.dump() + "\n";
}

std::optional<Replay> Replay::parse(const std::string& text, const std::string& game_version,
                                    std::string& problem) {
    // With exceptions turned off, broken text gives a discarded value, which the next line turns
    // into a problem message.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "it is not JSON";
        return std::nullopt;
    }
    try {
        if (j.at("replay").get<int>() != format) {
            problem = "it is a replay of another format (" + j.at("replay").dump() + ")";
            return std::nullopt;
        }
        Replay r;
        r.version = j.at("version").get<std::string>();
        // The versions must match exactly. This comes before the other fields are read, so a file
        // from another version gets this message and not one about a missing field.
        if (r.version != game_version) {
            problem =
                "it was recorded by version " + r.version + " of the game, this is " + game_version;
            return std::nullopt;
        }
        r.scene = j.at("scene").get<std::string>();
        r.mode = j.at("mode").get<int>();
        r.seed = j.at("seed").get<std::uint32_t>();
        const auto& flight = j.at("flight");
        r.jump = flight.at("jump").get<float>();
        r.speed = flight.at("speed").get<float>();
        r.gravity_scale = flight.at("gravity_scale").get<float>();
        r.taps = j.at("taps").get<std::vector<long>>();
        for (const auto& p : j.at("presses"))
            r.presses.push_back({p.at("step").get<long>(), p.at("button").get<std::string>()});
        const auto& end = j.at("end");
        r.steps = end.at("steps").get<long>();
        r.score = end.at("score").get<int>();
        r.hash = end.at("hash").get<std::string>();
        long last = -1;
        // Taps may share a step but not go back, and each must fall on a step that was played:
        // with 100 steps, 0 to 99 pass and 100 is refused.
        for (long t : r.taps) {
            if (t < last || t < 0 || t >= r.steps) {
                problem =
                    "its taps are not in order within its " + std::to_string(r.steps) + " steps";
                return std::nullopt;
            }
            last = t;
        }
        last = -1;
        for (const Press& p : r.presses) {
            // A press may also come after the last step: with 100 steps, 100 still passes here.
            if (p.step < last || p.step < 0 || p.step > r.steps) {
                problem = "its presses are not in order within its steps";
                return std::nullopt;
            }
            last = p.step;
        }
        // Reached only when every check has passed, so a caller never gets a half-filled replay.
        return r;
    } catch (const nlohmann::json::exception&) {
        // Both a missing key in at() and a wrong type in get() throw a kind of this exception, so
        // the reads above need no checks of their own.
        problem = "it is not a replay (a field is missing or of the wrong kind)";
        return std::nullopt;
    }
}

std::optional<Replay> Replay::load(const std::string& path, const std::string& game_version,
                                   std::string& problem) {
    std::string text, why;
    switch (regular_file::read(path, max_file_size, text, why)) {
        case regular_file::read_result::ok:
            break;
        case regular_file::read_result::missing:
            problem = "cannot play the replay " + path + ": there is no such file";
            return std::nullopt;
        case regular_file::read_result::too_big:
            problem = "cannot play the replay " + path + ": it is too big to be a replay";
            return std::nullopt;
        case regular_file::read_result::unreadable:
            problem = "cannot play the replay " + path + ": " + why;
            return std::nullopt;
    }
    // The same string first takes the reading error and now the parsing one; the path is put in
    // front of either, and problem stays untouched on success.
    auto r = parse(text, game_version, why);
    if (!r) problem = "cannot play the replay " + path + ": " + why;
    return r;
}

bool Replay::save(const std::string& path) const {
    const std::string text = to_json();
    return files::write_all_bytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace wingle

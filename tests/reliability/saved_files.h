#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace wingle::testing {

using saved_values = std::map<std::string, std::int32_t>;

inline std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The progress file of a data folder read as the game reads it; `problem` says why it cannot be.
inline std::optional<saved_values> read_progress(const std::string& data_dir,
                                                 std::string& problem) {
    const auto text = read_file(data_dir + "/prefs.json");
    if (!text) {
        problem = "there is no prefs.json";
        return std::nullopt;
    }
    saved_values values;
    if (!PrefsStore::parse(*text, values, problem)) return std::nullopt;
    return values;
}

// The unreadable progress files the game has set aside in a data folder.
inline std::vector<std::string> set_aside(const std::string& data_dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(data_dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.json.corrupt-", 0) == 0) out.push_back(name);
    }
    return out;
}

// Keys of `before` that `after` lost, and keys whose value `after` brought down where `keep_up`
// names them.
inline std::vector<std::string> lost_progress(const saved_values& before, const saved_values& after,
                                              const std::vector<std::string>& keep_up) {
    std::vector<std::string> lost;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end()) {
            lost.push_back(key + " is gone");
            continue;
        }
        for (const auto& k : keep_up) {
            if (k == key && it->second < value) {
                lost.push_back(key + " went down from " + std::to_string(value) + " to " +
                               std::to_string(it->second));
            }
        }
    }
    return lost;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace wingle::testing

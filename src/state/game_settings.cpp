/*
 * Turns JSON text into settings in which every key is optional. `load` reads the whole file and
 * passes the text to `parse`, which fills a local copy and hands it over once every value has the
 * right type. The first bad value ends the parse, and its message travels back through `problem`
 * for `load` to log.
 */
#include "state/game_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace wingle {
namespace {

bool read_string(const nlohmann::json& doc, const char* key, std::string& out,
                 std::string& problem) {
    // An absent key is a success that leaves `out` alone, which is how a default such as the
    // product name survives a file that omits it.
    if (!doc.contains(key)) return true;
    if (!doc[key].is_string()) {
        problem = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = doc[key].get<std::string>();
    return true;
}

}  // namespace

bool GameSettings::parse(const std::string& text, GameSettings& out, std::string& problem) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value to
    // test for.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    GameSettings s;
    const std::pair<const char*, std::string*> fields[] = {
        {"product_name", &s.product_name},
        {"package_id", &s.package_id},
        {"store_details_url", &s.store_details_url},
        {"tessmoor_url", &s.tessmoor_url},
        {"coilspin_url", &s.coilspin_url},
        {"featured_game_url", &s.featured_game_url},
        {"data_url", &s.data_url},
    };
    for (auto [key, field] : fields) {
        if (!read_string(doc, key, *field, problem)) return false;
    }
    if (doc.contains("other_games")) {
        const auto& list = doc["other_games"];
        if (!list.is_array()) {
            problem = "\"other_games\" is not a list";
            return false;
        }
        for (const auto& g : list) {
            OtherGame game;
            if (!g.is_object() || !read_string(g, "name", game.name, problem) ||
                !read_string(g, "icon", game.icon, problem) ||
                !read_string(g, "link", game.link, problem)) {
                // `read_string` has already set a message if it failed. One still empty means the
                // entry was not an object, provided the caller passed `problem` in empty.
                if (problem.empty()) problem = "an entry of \"other_games\" is not an object";
                return false;
            }
            s.other_games.push_back(game);
        }
    }
    // The first write to `out`, so a failed parse leaves the caller's settings as they were.
    out = std::move(s);
    return true;
}

GameSettings GameSettings::load(const std::string& path) {
    GameSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("cannot read settings " + path +
                     ": the file is missing; using built-in defaults");
        return s;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string problem;
    if (!parse(buf.str(), s, problem)) {
        Log::warning("cannot read settings " + path + ": " + problem + "; using built-in defaults");
        return GameSettings{};
    }
    return s;
}

}  // namespace wingle

#pragma once

#include <string>
#include <vector>

namespace wingle {

// One of the maker's other games, as the other-games list shows it.
struct OtherGame {
    std::string name;
    std::string icon;  // art file
    std::string link;
};

// The build's settings from assets/settings.json: names, identifiers and addresses.
struct GameSettings {
    std::string product_name = "Wingle Vrink";
    std::string package_id = "com.wingle.vrink";
    std::string store_details_url = "https://play.example.com/store/apps/details?id=";
    std::string tessmoor_url;
    std::string coilspin_url;
    std::string featured_game_url;
    std::string data_url;
    std::vector<OtherGame> other_games;

    // Reads the file; on a missing or unreadable file logs one line naming it and the problem and
    // keeps the defaults. `problem` is set when it fails.
    static GameSettings load(const std::string& path);
    static bool parse(const std::string& text, GameSettings& out, std::string& problem);

    std::string store_link() const { return store_details_url + package_id; }
};

}  // namespace wingle

#pragma once

#include <string>

namespace wingle {

// Who the game is, as the platform shows it to the system. The game registers its own before it
// starts anything; until then the platform uses neutral names.
struct App_Identity {
    std::string name = "Game";      // the window's title while no product name is known
    std::string command = "game";   // the executable: usage lines, share/<command>/assets
    std::string data_org = "game";  // the per-user data folder is <system's folder>/org/app
    std::string data_app = "game";
    std::string icon;           // the window's icon, a picture under the assets folder; empty: none
    std::string version = "0";  // web requests say `command/version`
};

void register_identity(App_Identity identity);
const App_Identity& identity();

}  // namespace wingle

#include "platform/app/data_dir.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/app/identity.h"

namespace wingle {

// The per-user folders, the data folder's (SDL's pref path) and the cache's alike, are named
// after the game's registered identity.
std::string cache_dir_for(const std::string& data_dir, bool data_dir_given) {
    if (data_dir_given) return data_dir + "/cache";
    const std::string name = identity().data_org + "/" + identity().data_app;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + name;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/" + name;
    return data_dir + "/cache";
}

std::string default_data_dir(std::string& error) {
    char* pref = SDL_GetPrefPath(identity().data_org.c_str(), identity().data_app.c_str());
    if (!pref) {
        error = std::string("cannot find a folder for saved progress: ") + SDL_GetError();
        return {};
    }
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace wingle

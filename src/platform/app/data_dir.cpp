#include "platform/app/data_dir.h"

#include <SDL.h>

namespace wingle {

std::string default_data_dir(std::string& error) {
    char* pref = SDL_GetPrefPath("wingle", "wingle-vrink");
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

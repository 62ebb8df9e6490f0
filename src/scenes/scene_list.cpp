/*
 * Registers the named effects, then the scenes, each paired with the function that builds it.
 */
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "state/challenges.h"

namespace wingle::scenes {

void register_all(Engine& e, const GameSettings& settings) {
    templates::register_resources(e);
    auto& list = e.scene_list();
    // The settings are captured by copy, so the builder does not depend on the caller's object
    // still existing.
    list.add({home_scene, [settings](Engine& en) { build_home(en, settings); }});
    list.add({normal_scene, build_normal_run});
    for (const auto& c : challenges) {
        const int n = c.number;
        list.add({c.scene, [n](Engine& en) { build_challenge(en, n); }});
    }
}

}  // namespace wingle::scenes

/*
 * Guards a button's listeners: each runs in the engine's guard, and one tied to an owner checks
 * first that the owner still exists.
 */
#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/core/missing_reference.h"

namespace wingle {

void Button::add_listener(Component& owner, listener fn) {
    add_listener([alive = owner.lifetime().watch(), fn = std::move(fn)] {
        // Thrown before fn runs, so nothing fn captured from the owner is touched.
        if (alive.expired()) throw MissingReference("the component that wired this button is gone");
        fn();
    });
}

void Button::click() {
    // Copies: a listener may rewire this very button.
    auto scene = scene_listeners_;
    auto code = code_listeners_;
    for (auto& fn : scene) engine().guard("click listener", fn);
    for (auto& fn : code) engine().guard("click listener", fn);
}

}  // namespace wingle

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

void Button::keep(kept& list, listener fn) {
    list.push_back(std::make_shared<const listener>(std::move(fn)));
    // Room for a click's list while wiring, so that a click asks for no memory.
    calling_.reserve(listener_count());
}

void Button::click() {
    // Held apart from the lists: a listener may rewire this very button, and those wired when
    // the click came still run. A click from within a click holds its own.
    kept nested;
    kept& calling = clicking_ ? nested : calling_;
    const bool outer = !clicking_;
    clicking_ = true;
    calling.assign(scene_listeners_.begin(), scene_listeners_.end());
    calling.insert(calling.end(), code_listeners_.begin(), code_listeners_.end());
    for (const auto& fn : calling) engine().guard("click listener", *fn);
    calling.clear();
    if (outer) clicking_ = false;
}

}  // namespace wingle

#include "platform/ui/button.h"

#include "platform/core/engine.h"

namespace wingle {

void Button::click() {
    // Copies: a listener may rewire this very button.
    auto scene = scene_listeners_;
    auto code = code_listeners_;
    for (auto& fn : scene) engine().guard("click listener", fn);
    for (auto& fn : code) engine().guard("click listener", fn);
}

}  // namespace wingle

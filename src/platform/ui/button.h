#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace wingle {

// A clickable element. Listeners bound by the scene stay; those added by game code at run time can
// be removed again, so code that rewires a button removes its own listeners and never the scene's.
class Button : public Component {
  public:
    using listener = std::function<void()>;

    void bind(listener fn) { keep(scene_listeners_, std::move(fn)); }
    void add_listener(listener fn) { keep(code_listeners_, std::move(fn)); }
    // A listener of `owner`'s: once the owner is destroyed, a click ends it as a missing reference,
    // rather than calling into a component that is gone.
    void add_listener(Component& owner, listener fn);
    void remove_all_listeners() { code_listeners_.clear(); }
    size_t code_listener_count() const { return code_listeners_.size(); }
    size_t listener_count() const { return scene_listeners_.size() + code_listeners_.size(); }

    // Calls every listener, scene-bound first; each in its own guard.
    void click();

    bool interactable = true;
    // A press that lands on no other element clicks this button (a "tap anywhere to start").
    bool catches_free_presses = false;
    // Held down it shrinks and darkens, and springs back when let go; off for a backdrop that
    // only closes its panel.
    bool shows_press = true;
    // The back key (Escape, a phone's back, a gamepad's B) presses it while a press could reach
    // it: a popup's close button. The topmost such button takes the key.
    bool answers_back = false;
    // Unscaled game time of the last release, for the spring back; negative before any.
    double released_at = -1;

  private:
    using kept = std::vector<std::shared_ptr<const listener>>;
    void keep(kept& list, listener fn);

    kept scene_listeners_;
    kept code_listeners_;
    // The listeners of the click under way, kept from one click to the next.
    kept calling_;
    bool clicking_ = false;
};

}  // namespace wingle

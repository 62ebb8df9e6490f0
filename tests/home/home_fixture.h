#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "home/selection_controller.h"
#include "home/wingle_home_manager.h"
#include "platform/input/pointer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace wingle::testing {

// The home scene in the harness, with short ways to its parts.
class HomeScene : public ::testing::Test {
  protected:
    void load(int play_mode = 0) {
        h.load("WingleVrink", play_mode);
        h.frame();
    }

    Wingle_Home_manager& home() { return *Wingle_Home_manager::Instance; }
    Selection_Controller& selection() {
        auto* c = h.engine().find_first<Selection_Controller>();
        if (!c) throw std::runtime_error("no skin selection in the scene");
        return *c;
    }
    int key(const std::string& name, int absent = 0) { return h.prefs().get_int(name, absent); }

    const Sprite& ball_sprite() {
        return home().Ball->child(0).child(0).component<SpriteRenderer>().sprite;
    }
    const Sprite& wing_sprite(size_t side) {
        return home().Ball->child(0).child(side).child(0).component<SpriteRenderer>().sprite;
    }
    const Sprite& icon_of(const Ref<SceneObject>& button) {
        return button->child(0).component<Image>().sprite;
    }

    // The challenge list's rows, 0 to 9.
    SceneObject& row(int i) { return home().challenge_content().child(static_cast<size_t>(i)); }
    float scroll() { return home().challenge_content().component<UiRect>().anchored_position.y; }

    // A press, a slow drag by `dy` canvas units and a release, as a finger would do it.
    void drag(Vec2 from, float dy) {
        Pointer& p = h.engine().pointer();
        p.press(from);
        h.frame();
        for (int i = 1; i <= 10; ++i) {
            p.move({from.x, from.y + dy * i / 10});
            h.frame();
        }
        p.release({from.x, from.y + dy});
        h.frame();
    }

    // The saved keys but the reminder ids, which the reminder service writes in the first frames.
    std::map<std::string, std::int32_t> progress() {
        auto values = h.prefs().values();
        std::erase_if(values,
                      [](const auto& kv) { return kv.first.rfind("Notification_", 0) == 0; });
        return values;
    }

    int clicks() { return static_cast<int>(h.clips_on(1).size()); }

    Harness h;
};

}  // namespace wingle::testing

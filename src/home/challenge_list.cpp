// The challenge list's handlers of the home screen.
#include "home/selected_number.h"
#include "home/wingle_home_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle {
namespace {

// The index, within a list row, of the child shown when its challenge is complete.
constexpr size_t completion_marker = 1;

}  // namespace

// Finds the rows' parent by child index alone, so the order of children in the panel must stay as
// it is.
SceneObject& Wingle_Home_manager::challenge_content() const {
    return Challenge_Panel->child(2).child(0).child(0);
}

void Wingle_Home_manager::Open_Challenge_Panel() {
    // Back from a challenge the list opens by itself, silently.
    if (Global_Value::Play_mode == 0) click();
    // Puts the list back where Load_Challenge saved it. The saved value is cleared only
    // afterwards, so the next opening without a new save starts at 0.
    challenge_content().component<UiRect>().anchored_position = {0, Global_Value::content_Po_Y};
    Global_Value::Play_mode = 0;
    Global_Value::content_Po_Y = 0;
    Home_Panel->set_active(false);
    Ball->set_active(false);
    start_routine(Fad_In(Challenge_Panel));
    SceneObject& rows = challenge_content();
    auto& prefs = engine().prefs();
    for (int n = 1; n <= 10; ++n) {
        const bool done = keys::level_complete(n).on(prefs);
        // Challenge n sits in row n - 1, so 1 is child 0 and 10 is child 9. The marker is set both
        // ways, on or off.
        rows.child(static_cast<size_t>(n - 1)).child(completion_marker).set_active(done);
    }
}

void Wingle_Home_manager::Challenge_Mode() {
    click();
    Suggestion_Panel->set_active(true);
    const int n = selected_number(engine());
    SceneObject& frame = Suggestion_Panel->child(0);
    frame.child(0).component<Label>().text = "Challenge " + std::to_string(n);
    Global_Value::Play_mode = n;
    const auto info = challenge(n);
    if (!info) return;
    frame.child(1).component<Label>().text = info->title;
    Button& start = frame.child(3).component<Button>();
    // The panel serves every challenge. Without this, looking at challenge 3 and then starting 5
    // would load both scenes.
    start.remove_all_listeners();
    start.add_listener(
        *this, [this, scene = std::string(info->scene)] { start_routine(Load_Challenge(scene)); });
}

Routine Wingle_Home_manager::Load_Challenge(std::string scene) {
    click();
    co_await wait_seconds(0.5);
    // Read after the wait and just before the load, so scrolling during that half second is kept
    // too.
    Global_Value::content_Po_Y = challenge_content().component<UiRect>().anchored_position.y;
    engine().load_scene(scene, load_mode::background);
}

}  // namespace wingle

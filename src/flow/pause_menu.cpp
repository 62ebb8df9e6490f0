/*
 * Halts a run by setting the time scale to 0 and brings it back through a countdown. Pause() and
 * Ask_Leave() both take hold through hold_time() and differ in the panel they open; Resume()
 * closes either one, and release_time() gives time and sound back. counting_from_ and leaving_at_
 * are moments in unscaled time, with -1 for "not running", because scaled time stands still during
 * a pause. update() checks both each frame.
 */
#include "flow/pause_menu.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/controls.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "services/sound_manager.h"
#include "state/challenges.h"

namespace wingle {
namespace {

// The click's sound, and a moment for it before a scene goes, as the run's home button has.
constexpr double leave_delay = 0.25;

// A box without a child of that name is passed over, so start() can ask for Retry whether or not
// the run's panel has one.
void on_click(Component& owner, SceneObject& box, const char* name, Button::listener fn) {
    if (SceneObject* b = box.find_child_or_null(name))
        b->component<Button>().add_listener(owner, std::move(fn));
}

void click_sound() {
    if (Sound_Manager::Instance) {
        Sound_Manager::Instance->Play_Sound(1, Sound_Manager::Instance->Button_Click_Clip);
    }
}

// An unset panel counts as hidden, so can_pause() also works where a result panel was not
// assigned.
bool showing(const Ref<SceneObject>& panel) {
    return panel && panel->active_self();
}

}  // namespace

void Pause_Menu::awake() {
    Instance = this;
}

void Pause_Menu::start() {
    SceneObject& box = Pause_Panel->child(0);
    on_click(*this, box, "Resume", [this] { Resume(); });
    on_click(*this, box, "Retry", [this] { Retry(); });
    on_click(*this, box, "Home", [this] { Leave(); });
    SceneObject& ask = Leave_Panel->child(0);
    on_click(*this, ask, "Yes", [this] { Leave(); });
    on_click(*this, ask, "No", [this] { Resume(); });
    Pause_Button->component<Button>().add_listener(*this, [this] {
        click_sound();
        Pause();
    });
    engine().on_app_change(*this, [this](app_change c) {
        if (c == app_change::background) {
            Pause();
        } else if (paused_ || counting_down()) {
            // The backend let the sound go on as it came back; the pause still holds it.
            engine().audio().backend().pause_all(true);
        }
    });
}

bool Pause_Menu::run_under_way() const {
    const Player_Script* ball = Player_Script::Instance.get_or_null();
    // A ball at rest with points still counts, so leaving between two flights asks first as well.
    return ball && (ball->_Start_Playing || ball->score > 0);
}

bool Pause_Menu::can_pause() const {
    return leaving_at_ < 0 && !showing(Over_Panel) && !showing(Done_Panel);
}

void Pause_Menu::update() {
    if (leaving_at_ >= 0 && engine().time().unscaled_now() >= leaving_at_) {
        leaving_at_ = -1;
        // Lifts the hold on sound too. The scale it restores is the run's own, so the next line
        // sets 1 for the scene to come.
        release_time();
        engine().time().time_scale = 1;
        engine().load_scene(leaving_to_);
        return;
    }
    handle_keys();
    if (counting_down()) count_down();
    Pause_Button->set_active(can_pause() && !paused_ && !counting_down());
}

void Pause_Menu::on_destroy() {
    // Only when something is held: otherwise release_time() would overwrite the current scale with
    // an old held_scale_.
    if (paused_ || counting_down()) release_time();
}

void Pause_Menu::handle_keys() {
    Controls& keys = engine().controls();
    const bool back = keys.went_down(command::back);
    const bool pause = keys.went_down(command::pause);
    if (!back && !pause) return;
    // On either panel the keys act as Resume or No do. During the countdown neither branch applies
    // and the press does nothing.
    if (showing(Leave_Panel) || (paused_ && showing(Pause_Panel))) {
        Resume();
    } else if (!paused_ && !counting_down()) {
        Pause();
    }
}

void Pause_Menu::hold_time() {
    GameTime& t = engine().time();
    // Read before the callers set paused_, and only on the first hold. Pausing again during the
    // countdown, or going from one panel to the other, would otherwise save the 0 set below, and
    // the run would never move again.
    if (!paused_ && !counting_down()) held_scale_ = t.time_scale;
    t.time_scale = 0;
    engine().audio().backend().pause_all(true);
}

void Pause_Menu::release_time() {
    engine().time().time_scale = held_scale_;
    engine().audio().backend().pause_all(false);
    paused_ = false;
    counting_from_ = -1;
    Countdown->object().set_active(false);
}

void Pause_Menu::show(SceneObject& panel) {
    panel.set_active(true);
    if (auto* g = panel.find_component<CanvasGroup>()) g->alpha = 1;
    engine().ui().reset_selection();
}

void Pause_Menu::Pause() {
    // Paused with the leave question open still passes, so the app going into the background swaps
    // that question for the pause panel.
    if (!can_pause() || (paused_ && showing(Pause_Panel))) return;
    hold_time();
    paused_ = true;
    counting_from_ = -1;
    Countdown->object().set_active(false);
    Leave_Panel->set_active(false);
    show(*Pause_Panel);
}

void Pause_Menu::Resume() {
    if (!paused_) return;
    click_sound();
    Pause_Panel->set_active(false);
    Leave_Panel->set_active(false);
    const Player_Script* ball = Player_Script::Instance.get_or_null();
    if (!ball || !ball->_Start_Playing) {
        // Nothing is moving yet: nothing to get ready for.
        release_time();
        return;
    }
    // Time stays held here: only the marker changes from paused to counting, and the scale comes
    // back when the count ends.
    paused_ = false;
    counting_from_ = engine().time().unscaled_now();
    Countdown->object().set_active(true);
    // Fills the label at once, so it does not show the text of an earlier count until the next
    // update().
    count_down();
}

void Pause_Menu::count_down() {
    // Rounded up, so each number stands for a full second: 0.4 s in, 2.6 is left and shows 3; 2.5
    // s in, 0.5 is left and shows 1; at 3 s the run goes on.
    const double left = countdown_seconds - (engine().time().unscaled_now() - counting_from_);
    if (left <= 0) {
        release_time();
        return;
    }
    Countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
}

bool Pause_Menu::Ask_Leave() {
    if (!run_under_way() || !can_pause()) return false;
    click_sound();
    hold_time();
    paused_ = true;
    counting_from_ = -1;
    Countdown->object().set_active(false);
    Pause_Panel->set_active(false);
    show(*Leave_Panel);
    return true;
}

void Pause_Menu::Leave() {
    go_to(home_scene);
}

void Pause_Menu::Retry() {
    go_to(engine().active_scene_name());
}

void Pause_Menu::go_to(const std::string& scene) {
    // The first choice stands: further clicks during the delay neither change the scene nor put it
    // off. A click at 10.0 s loads at 10.25 s.
    if (leaving_at_ >= 0) return;
    click_sound();
    leaving_to_ = scene;
    leaving_at_ = engine().time().unscaled_now() + leave_delay;
}

}  // namespace wingle

#include "flow/replay_session.h"

#include "flow/ui_wingle_controller.h"
#include "platform/app/identity.h"
#include "platform/core/engine.h"
#include "platform/core/fnv.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/input/controls.h"
#include "platform/input/pointer.h"
#include "platform/physics/body.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle {

std::string path_of(const SceneObject& obj) {
    std::string path = obj.name;
    for (const SceneObject* p = obj.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

SceneObject* find_by_path(Engine& e, const std::string& path) {
    size_t from = 0, slash = path.find('/');
    SceneObject* at = e.find_by_name(path.substr(0, slash));
    while (at && slash != std::string::npos) {
        from = slash + 1;
        slash = path.find('/', from);
        at = at->find_child_or_null(path.substr(from, slash - from));
    }
    return at;
}

void Replay_Session::follow_runs(Engine& e, Recording recording) {
    // A run scene is one with a ball; the home screen has none.
    if (!e.find_first<Player_Script>()) return;
    if (to_watch_) {
        Replay r = std::move(*to_watch_);
        to_watch_.reset();
        play(e, std::move(r), false).watching_ = true;
        return;
    }
    auto& session = e.create("Replay").add<Replay_Session>();
    session.recording_ = std::move(recording);
    // A seed of its own for every run, drawn from the game's numbers (so --seed still decides it).
    session.replay_.seed = e.random().next();
    session.begin(e);
}

Replay_Session& Replay_Session::play(Engine& e, Replay replay, bool quit_at_end) {
    auto& session = e.create("Replay").add<Replay_Session>();
    session.replay_ = std::move(replay);
    session.playback_ = true;
    session.quit_at_end_ = quit_at_end;
    Player_Script::pointer_jumps = false;
    Global_Value::Playing_Back = true;
    if (SceneObject* badge = find_by_path(e, "Canvas/Replay Badge")) badge->set_active(true);
    session.begin(e);
    return session;
}

void Replay_Session::watch(Engine& e, Replay replay) {
    Global_Value::Play_mode = replay.mode;
    const std::string scene = replay.scene;
    to_watch_ = std::move(replay);
    if (!e.load_scene(scene)) to_watch_.reset();
}

void Replay_Session::watch_this_run(Engine& e) {
    auto* session = e.find_first<Replay_Session>();
    if (!session || session->playback_) return;
    // To the end of its last flight, as the result panel shows it.
    if (session->replay_.steps == 0) session->write();
    watch(e, session->replay_);
}

std::optional<Replay> Replay_Session::best_run(Engine& e) {
    const std::string dir = e.device().app().data_dir;
    if (dir.empty()) return std::nullopt;
    const std::string path = dir + "/" + best_run_file;
    std::string problem;
    auto r = Replay::load(path, identity().version, problem);
    // None yet is the usual case; a file that cannot be played is worth a line.
    if (!r && problem.find("no such file") == std::string::npos) Log::warning(problem);
    return r;
}

void Replay_Session::update() {
    if (!watching_) return;
    Engine& e = engine();
    const bool stop = e.pointer().went_down() || e.controls().went_down(command::back);
    // The end of the run stays on screen a moment before the way home.
    constexpr double linger = 2.5;
    if (stop || (ended_ && e.time().unscaled_now() - ended_at_ >= linger)) {
        watching_ = false;
        e.controls().take(command::back);
        e.load_scene("WingleVrink");
    }
}

void Replay_Session::begin(Engine& e) {
    e.random().seed(replay_.seed);
    if (!playback_) {
        const Player_Script::Flight_Constants c =
            Player_Script::constants_for(Global_Value::Play_mode);
        replay_.version = identity().version;
        replay_.scene = e.active_scene_name();
        replay_.mode = Global_Value::Play_mode;
        replay_.jump = c.jump;
        replay_.speed = c.speed;
        replay_.gravity_scale = c.gravity_scale;
        best_written_ = keys::best_score.read(e.prefs());
        e.ui().click_observer = [this](const SceneObject& b) { clicked(b); };
    }
    e.on_steps([this](long s) { before_step(s); }, [this](long s) { after_step(s); });
    hooked_ = this;
}

void Replay_Session::start() {
    base_ = engine().time().steps();
    last_state_ = state_of(engine());
    if (playback_) {
        Log::info("Replay: playing " + replay_.scene + " (" + std::to_string(replay_.steps) +
                  " steps)");
        // A run that ended before its first step ends here.
        if (replay_.steps == 0) end_playback();
    }
}

Replay_Session::~Replay_Session() {
    // Also when the engine goes without removing its objects one by one.
    if (playback_) stop_playing_back();
    if (hooked_ == this) hooked_ = nullptr;
}

void Replay_Session::on_destroy() {
    Engine& e = engine();
    // A session of the next scene may have taken the hooks already.
    const bool hooked = hooked_ == this;
    if (hooked) {
        e.on_steps({}, {});
        hooked_ = nullptr;
    }
    if (playback_) {
        stop_playing_back();
    } else {
        if (hooked) e.ui().click_observer = nullptr;
        // A run left before its flight ended (for home, or a retry) is kept as it stands.
        keep_unwritten();
    }
}

void Replay_Session::stop_playing_back() {
    Player_Script::pointer_jumps = true;
    Global_Value::Playing_Back = false;
}

void Replay_Session::clicked(const SceneObject& button) {
    if (base_ < 0) return;
    replay_.presses.push_back({engine().time().steps() - base_, path_of(button)});
}

void Replay_Session::before_step(long step) {
    if (base_ < 0 || ended_) return;
    const long at = step - base_;
    Player_Script* ball = Player_Script::Instance.get_or_null();
    if (!playback_) {
        if (ball && ball->_Start_Playing && ball->tap_waiting()) replay_.taps.push_back(at);
        return;
    }
    give_presses(at);
    while (next_tap_ < replay_.taps.size() && replay_.taps[next_tap_] <= at) {
        if (replay_.taps[next_tap_] == at && ball) ball->queue_jump();
        ++next_tap_;
    }
}

void Replay_Session::give_presses(long at) {
    while (next_press_ < replay_.presses.size() && replay_.presses[next_press_].step <= at) {
        const Replay::Press& p = replay_.presses[next_press_++];
        SceneObject* obj = find_by_path(engine(), p.button);
        Button* b = obj ? obj->find_component<Button>() : nullptr;
        if (!b || !obj->active_in_hierarchy()) {
            Log::warning("Replay: no button " + p.button + " to press at step " +
                         std::to_string(p.step));
            continue;
        }
        b->click();
    }
}

void Replay_Session::after_step(long step) {
    if (base_ < 0 || ended_) return;
    Engine& e = engine();
    last_state_ = state_of(e);
    if (playback_) {
        if (step - base_ >= replay_.steps) end_playback();
        return;
    }
    Player_Script* ball = Player_Script::Instance.get_or_null();
    const bool flying = ball && ball->_Start_Playing;
    if (was_flying_ && !flying) write();
    was_flying_ = flying;
}

void Replay_Session::end_playback() {
    ended_ = true;
    Engine& e = engine();
    ended_at_ = e.time().unscaled_now();
    // The presses that came after the last step (a press on home that ended the run).
    give_presses(replay_.steps);
    const std::string hash = state_hash(e);
    Log::info("Replay ended: score " + std::to_string(score_of(e)) + ", " +
              std::to_string(replay_.steps) + " steps, hash " + hash +
              (hash == replay_.hash ? " (as recorded)" : " (recorded " + replay_.hash + ")"));
    if (quit_at_end_) e.request_quit();
}

void Replay_Session::keep_unwritten() {
    if (!playback_ && base_ >= 0 && engine().time().steps() > base_ + replay_.steps) write();
}

void Replay_Session::write() {
    Engine& e = engine();
    replay_.steps = e.time().steps() - base_;
    replay_.score = score_of(e);
    replay_.hash = Fnv1a::hex_of(last_state_);
    if (!recording_.file.empty() && !replay_.save(recording_.file))
        Log::warning("cannot write the replay " + recording_.file);
    const std::string dir = e.device().app().data_dir;
    if (dir.empty()) return;
    save_kept(dir + "/" + last_run_file);
    // The best run is a normal one that raised the best score.
    if (replay_.mode == 0 && replay_.score > best_written_) {
        best_written_ = replay_.score;
        save_kept(dir + "/" + best_run_file);
    }
    // In a browser the files reach its storage with the next save of the progress, which syncs
    // the whole folder (a sync of its own here raced the save made when the page is hidden).
}

void Replay_Session::save_kept(const std::string& path) {
    if (!replay_.save(path)) Log::warning("cannot write the replay " + path);
}

int Replay_Session::score_of(Engine&) {
    const auto* flow = UI_Wingle_Controller::Instance.get_or_null();
    return flow ? flow->score() : 0;
}

std::string Replay_Session::state_hash(Engine& e) {
    return Fnv1a::hex_of(state_of(e));
}

std::uint64_t Replay_Session::state_of(Engine& e) {
    Fnv1a h;
    e.each<Body>([&](const Body* b) {
        const SceneObject& o = b->object();
        const Vec3 p = o.world_position();
        h.f32(p.x);
        h.f32(p.y);
        h.f32(o.world_rotation());
        h.f32(b->velocity().x);
        h.f32(b->velocity().y);
        h.f32(b->angular_velocity());
    });
    h.u64(static_cast<std::uint64_t>(score_of(e)));
    h.u64(e.random().last_seed());
    h.u64(e.random().draws());
    return h.value();
}

}  // namespace wingle

/*
 * Takes the game from its command line to a running scene and back to an exit status. game_main
 * parses the options and hands them to run_game, which sets up the engine, settles the scene and
 * play mode from a replay or from resolve_start_scene, opens the data folder, makes the backend
 * and only then loads the scene. set_up_game stands apart so that a caller with just an Engine can
 * use it. Start-up failures found here are printed to stderr and end with status 2.
 */
#include "app/game.h"

#include <cstdio>

#include "app/game_identity.h"
#include "app/reminder_delivery.h"
#include "autoplay/autoplay.h"
#include "flow/replay_session.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/device_services.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_builders.h"
#include "state/challenges.h"
#include "state/game_settings.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle {

void set_up_game(Engine& engine, const std::string& asset_dir) {
    // game_main has registered the identity already, but a caller that brings its own Engine comes
    // straight here.
    register_identity(game_identity());
    const GameSettings settings = GameSettings::load(asset_dir + "/settings.json");
    Global_Value::Tessmoor_URL = settings.tessmoor_url;
    Global_Value::Coilspin_URL = settings.coilspin_url;
    AppInfo& app = engine.device().app();
    app.product_name = settings.product_name;
    app.package_id = settings.package_id;
    app.store_details_url = settings.store_details_url;
    app.data_url = settings.data_url;
    // Comes after the settings are read, because the scenes are registered with them. Until this
    // has run, the scene list lacks the game's scenes and no start scene can be resolved.
    scenes::register_all(engine, settings);
}

// A challenge number wins over a scene name, and with neither the first scene in the list is
// taken. On false, error holds the message and scene is left as it was.
bool resolve_start_scene(const Engine& engine, const Options& options, const Game_Options& game,
                         std::string& scene, int& play_mode, std::string& error) {
    // The cast is there only to reach the list through a const engine; the list is read here, not
    // changed.
    auto& list = const_cast<Engine&>(engine).scene_list();
    // Mode 0 stands unless a challenge is chosen, by its number or by its scene's name.
    play_mode = 0;
    if (game.challenge) {
        auto c = challenge(*game.challenge);
        if (!c) {
            error = "there is no challenge " + std::to_string(*game.challenge) +
                    "; challenges are numbered 1 to " + std::to_string(challenges.size());
            return false;
        }
        scene = c->scene;
        play_mode = c->number;
        return true;
    }
    if (options.scene.empty()) {
        scene = list.at(0).name;
        return true;
    }
    if (!list.index_of(options.scene)) {
        error = "there is no scene '" + options.scene + "'; the scenes are:";
        for (auto& n : list.names()) error += " \"" + n + "\"";
        return false;
    }
    scene = options.scene;
    // A challenge's scene started by name is that challenge, as if picked from the home screen.
    for (const auto& c : challenges) {
        if (options.scene == c.scene) play_mode = c.number;
    }
    return true;
}

int game_main(int argc, char** argv) {
    // Must precede the parsing: the error message below already uses identity().
    register_identity(game_identity());
    Options options;
    Game_Options game;
    Command_Line command_line(options);
    add_game_options(command_line, game);
    std::string error;
    switch (command_line.parse(argc, argv, error)) {
        case parse_result::help:
            std::fputs(command_line.usage().c_str(), stdout);
            return 0;
        case parse_result::version:
            std::fputs(Command_Line::version().c_str(), stdout);
            return 0;
        case parse_result::error:
            std::fprintf(stderr, "%s: %s\n%s", identity().command.c_str(), error.c_str(),
                         command_line.usage().c_str());
            return 2;
        case parse_result::run:
            break;
    }
    return run_game(options, game);
}

int run_game(const Options& options, const Game_Options& game) {
    // On the heap: where the page calls the frames, run() does not return and this call's stack
    // does not stay.
    auto owned_app = std::make_unique<App>(options);
    App& app = *owned_app;
    Engine& engine = app.engine();
    set_up_game(engine, App::asset_dir());
    // Leaves before this function resolves a scene, opens the data folder or makes a backend.
    if (game.deliver_reminders) return deliver_reminders(app);

    std::string scene, error;
    int play_mode = 0;
    std::optional<Replay> replay;
    if (!game.replay.empty()) {
        // Two failures meet in the one check of error below: a replay that did not load and one
        // whose scene is not in the list. A failed load has to fill error, or the empty replay
        // would be dereferenced after the check.
        replay = Replay::load(game.replay, identity().version, error);
        if (replay && !engine.scene_list().index_of(replay->scene))
            error = "cannot play the replay " + game.replay + ": it was played on a scene '" +
                    replay->scene + "' that this game does not have";
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", identity().command.c_str(), error.c_str());
            return 2;
        }
        // The replay supplies both scene and mode, so a challenge or scene given beside it is not
        // looked at.
        scene = replay->scene;
        play_mode = replay->mode;
    } else if (!resolve_start_scene(engine, options, game, scene, play_mode, error)) {
        std::fprintf(stderr, "%s: %s\n", identity().command.c_str(), error.c_str());
        return 2;
    }
    app.keep_rising(keys::only_rises);
    switch (app.open_data_dir(error)) {
        case App::data_dir_use::in_use:
            // A second start on the same folder (a double click) leaves the running game alone.
            return 0;
        case App::data_dir_use::refused:
            std::fprintf(stderr, "%s: %s\n", identity().command.c_str(), error.c_str());
            return 2;
        // Both outcomes let the game go on.
        case App::data_dir_use::owned:
        case App::data_dir_use::in_memory:
            break;
    }
    // Which copy of the assets plays: an installed game must not read a build tree's.
    Log::info("assets from " + App::asset_dir());
    // Set before load_scene_now, so that the mode is in place while the scene is built.
    Global_Value::Play_mode = play_mode;
    // The canvas size is read when the callback is called, not now, and fractions are cut off:
    // 1280.7 gives 1280. The engine is held by reference and so must outlive the callback's use.
    use_device_services(engine.device(), !options.headless, [&engine] {
        const Vec2 size = engine.ui().canvas_size();
        return std::pair{static_cast<int>(size.x), static_cast<int>(size.y)};
    });
    app.make_backend();
    engine.load_scene_now(scene);
    if (replay) {
        // The scene name was copied out earlier, so the replay can be moved away. Returning here
        // means that a replayed game is neither recorded nor joined by the autoplayer.
        Replay_Session::play(engine, std::move(*replay), options.headless);
        return app.run();
    }
    const Replay_Session::Recording recording{game.record};
    const bool autoplay = game.autoplay;
    // The first scene is already loaded, before the callback below is registered, so it is joined
    // by hand; the callback does the same for later loads.
    Replay_Session::follow_runs(engine, recording);
    if (autoplay) Autoplay::join(engine);
    // recording and autoplay are captured by value because this call's stack may be gone when a
    // later scene loads; the engine belongs to the App on the heap.
    engine.on_scene_loaded([&engine, recording, autoplay](const std::string&) {
        Replay_Session::follow_runs(engine, recording);
        if (autoplay) Autoplay::join(engine);
    });
    // The status is held back so that the session can be finished while the App, and the engine in
    // it, still exist.
    const int status = app.run();
    // The run that was going on when the game closed is kept as it stands.
    if (auto* session = engine.find_first<Replay_Session>()) session->keep_unwritten();
    return status;
}

}  // namespace wingle

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "flow/replay.h"
#include "platform/core/component.h"

namespace wingle {

class Engine;

// Records a run as it is played, or plays a recorded one back, step by step: taps and presses
// are taken and given at the fixed steps, so a playback at any frame rate flies as the run did.
// Made for each run scene as it is built; it starts counting steps when the scene's components
// start.
class Replay_Session : public Component {
  public:
    // Where the recordings of the runs go: the file of `--record` (empty for none) and the data
    // folder's last and best runs.
    struct Recording {
        std::string file;
    };

    // On every scene built: records its run when it is one.
    static void follow_runs(Engine& e, Recording recording);
    // Plays `replay` back in the scene just built from it; `quit_at_end` stops the game there.
    static Replay_Session& play(Engine& e, Replay replay, bool quit_at_end);

    // Plays a run back for the player to watch, in its own scene, with a badge saying so; a tap
    // or Escape ends it, and so does its end, for the home screen.
    static void watch(Engine& e, Replay replay);
    // The run of the scene that is playing, as far as it has gone.
    static void watch_this_run(Engine& e);
    // The best normal run kept in the data folder, when there is one this game can play.
    static std::optional<Replay> best_run(Engine& e);

    // The state that a run decides: every body's place, turn and speed, the score and the game's
    // random numbers drawn; as hex digits of a 64-bit FNV-1a.
    static std::string state_hash(Engine& e);
    // The same as a number: taken after every step, where a string would be made each time.
    static std::uint64_t state_of(Engine& e);
    static constexpr const char* last_run_file = "last-run.replay.json";
    static constexpr const char* best_run_file = "best-run.replay.json";

    ~Replay_Session() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    // The recording so far, ending at the last step taken (written at the end of every flight).
    const Replay& replay() const { return replay_; }
    bool playing_back() const { return playback_; }
    bool ended() const { return ended_; }
    // Writes the recording now, ending at the last step (a run left before its flight ended).
    void write();
    // Writes it when steps were taken since it was last written.
    void keep_unwritten();

  private:
    void begin(Engine& e);
    void before_step(long step);
    void after_step(long step);
    void clicked(const SceneObject& button);
    void give_presses(long at);
    void end_playback();
    void stop_playing_back();
    void save_kept(const std::string& path);
    static int score_of(Engine& e);

    Replay replay_;
    Recording recording_;
    bool playback_ = false, quit_at_end_ = false, ended_ = false, watching_ = false;
    double ended_at_ = 0;
    // The run to watch once its scene is built.
    static inline std::optional<Replay> to_watch_;
    // The session whose hooks the engine and the UI call.
    static inline Replay_Session* hooked_ = nullptr;
    long base_ = -1;  // the step count when the run's components started
    bool was_flying_ = false;
    int best_written_ = 0;
    std::uint64_t last_state_ = 0;  // taken after every step; written as hex digits with a run
    size_t next_tap_ = 0, next_press_ = 0;
};

// A button's stable name in a replay: the names from its root down, joined by '/'.
std::string path_of(const SceneObject& obj);
SceneObject* find_by_path(Engine& e, const std::string& path);

}  // namespace wingle

#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wingle {

class SpriteRenderer;

// What a run shows beyond its rules, so the player learns them: the points of a pass popping at
// its hoop, a combo lost at a rim, a missed hoop flashing with a "Missed!" where it happened,
// the ball's failed fall (tinted and tumbling), a short shake when a run ends, and a light trail
// behind a long combo. It only watches and shows: nothing here changes the run.
class Run_Feedback : public Component {
  public:
    static inline Ref<Run_Feedback> Instance;

    void awake() override { Instance = this; }
    void update() override;

    // From the hoops and the ball. `first` is the first centre contact of a pass, `points` what
    // the pass gave (0 where a run keeps no score), `lost` the combo a rim touch just undid.
    void Hoop_Passed(SceneObject& hoop, int combo, int points, bool clean, int lost);
    void Hoop_Missed(SceneObject& hoop);
    void Ball_Crashed();
    // A continue put the ball back at the start: it looks as before its fall.
    void Ball_Back() { recover(); }

    // Tells the scene's feedback, if it has one, without ever ending the caller's handler.
    template <typename F>
    static void tell(Engine& e, F&& fn) {
        if (Run_Feedback* f = Instance.get_or_null()) e.guard("run feedback", [&] { fn(*f); });
    }

    static constexpr int trail_from_combo = 5;
    static constexpr Color missed_red{1, 0.27f, 0.25f, 1};
    static constexpr Color failed_tint{0.6f, 0.62f, 0.78f, 1};

  private:
    void run_ended();
    void recover();
    void follow_trail(bool flying, int combo);

    struct tinted {
        Ref<SpriteRenderer> sprite;
        Color color;
    };
    std::vector<tinted> tinted_;
    Ref<SceneObject> trail_;
    bool trailing_ = false;
    bool failed_ = false;
    float spin_ = 0;
};

}  // namespace wingle

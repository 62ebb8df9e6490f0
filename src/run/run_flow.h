#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// The screen that runs a flight, as the ball and the hoops see it. Normal mode's flow and a
// challenge's implement it and register as the scene's flow when they wake, so the run tells
// whichever one is there without knowing it.
class Run_Flow : public Component {
  public:
    static inline Ref<Run_Flow> Instance;

    // The run has ended: the ball hit an obstacle or missed a hoop.
    virtual void Game_Over() = 0;
    // The ball flew past this hoop without passing through its centre.
    virtual void Hoop_Missed(SceneObject&) { Game_Over(); }
    // The ball passed through a hoop's centre; `combo` is what the pass is worth.
    virtual void Hoop_Passed(int /*combo*/) {}
    // The ball crossed the finish line and its finish has played.
    virtual void Challenge_Done() {}

  protected:
    void register_flow() { Instance = this; }
};

}  // namespace wingle

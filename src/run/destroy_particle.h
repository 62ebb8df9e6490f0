#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace wingle {

// Removes its effect's object a while after the effect starts (1 s, a burst's life).
class Destroy_Particle : public Component {
  public:
    float after = 1.0f;  // seconds

    void start() override { engine().destroy(object(), after); }
    bool note_built() override { return true; }
};

}  // namespace wingle

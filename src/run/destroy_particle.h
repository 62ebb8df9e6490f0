#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace wingle {

// Removes its effect's object 1 s after the effect starts.
class Destroy_Particle : public Component {
  public:
    void start() override { engine().destroy(object(), 1.0f); }
    bool note_built() override { return true; }
};

}  // namespace wingle

#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "state/challenges.h"

namespace wingle {

// Stands in for a challenge whose course could not be read: its first frame goes back home,
// where the challenge list opens again because Play_mode still names the challenge.
class Return_Home : public Component {
  public:
    void start() override { engine().load_scene(home_scene); }
};

}  // namespace wingle

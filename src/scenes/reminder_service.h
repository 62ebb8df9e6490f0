#pragma once

#include "platform/core/engine.h"

namespace wingle::templates {

// The reminder service object (`AdController`). The home scene must carry it, as the first scene
// the game shows: build it in the home scene's builder next to sound_service(e). A copy in any
// later scene removes itself, so carrying it in more scenes does no harm.
SceneObject& reminder_service(Engine& e);

}  // namespace wingle::templates

#pragma once

#include "platform/core/engine.h"

namespace wingle {
class CameraScript;
}

namespace wingle::scenes {

// The parts of a run's play field that move with the run: the camera that makes and dresses the
// ball, the endless border of normal mode, its hoop track and the run screen's home button.
CameraScript& camera_script(SceneObject& camera);
void endless_borders(Engine& e);
SceneObject& hoop_track(Engine& e);
SceneObject& run_home_button(SceneObject& canvas, CameraScript& camera);

}  // namespace wingle::scenes

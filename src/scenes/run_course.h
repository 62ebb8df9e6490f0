#pragma once

#include "platform/core/engine.h"

namespace wingle {
class CameraScript;
class Pause_Menu;
}  // namespace wingle

namespace wingle::scenes {

// The parts of a run's play field that move with the run: the camera that makes and dresses the
// ball, the endless border of normal mode, its hoop track and the run screen's home button, which
// asks before it leaves a run under way.
CameraScript& camera_script(SceneObject& camera);
void endless_borders(Engine& e);
SceneObject& hoop_track(Engine& e);
SceneObject& run_home_button(SceneObject& canvas);
void wire_run_home_button(SceneObject& home, CameraScript& camera, Pause_Menu& pause);

}  // namespace wingle::scenes

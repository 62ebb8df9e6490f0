#pragma once

#include "platform/core/engine.h"

namespace wingle {
class Pause_Menu;
}

namespace wingle::scenes {

// The pause of a run screen: its button at the top right, away from the thumbs and the score, the
// pause panel (resume, home, and retry for a challenge), the question before leaving a run and the
// 3-2-1. The result panels given are those during which nothing can be paused.
Pause_Menu& pause_screen(SceneObject& canvas, bool challenge, SceneObject& over_panel,
                         SceneObject* done_panel = nullptr);

}  // namespace wingle::scenes

/*
 * Fades a panel in through a coroutine resumed once per frame.
 */
#include "platform/ui/fade.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace wingle {

Routine fade_group_in(Ref<SceneObject> panel, float rate) {
    float a = 0;
    // Zeroed before activation, so the panel cannot show at its previous alpha.
    panel->component<CanvasGroup>().alpha = a;
    panel->set_active(true);
    while (a <= 1) {
        co_await next_frame();
        a += rate * panel->engine().time().delta();
        panel->component<CanvasGroup>().alpha = a;
    }
}

}  // namespace wingle

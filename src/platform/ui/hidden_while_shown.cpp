/*
 * Turns a panel's visibility into this element's group alpha.
 */
#include "platform/ui/hidden_while_shown.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace wingle {

void HiddenWhileShown::awake() {
    if (!object().find_component<CanvasGroup>()) object().add<CanvasGroup>();
}

void HiddenWhileShown::update() {
    // An unset or vanished panel counts as not shown, giving alpha 1.
    const SceneObject* p = panel.get_or_null();
    object().component<CanvasGroup>().alpha = p && p->active_in_hierarchy() ? 0 : 1;
}

}  // namespace wingle

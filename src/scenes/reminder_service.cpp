/*
 * Makes an object named AdController that carries one AdController component, and returns it.
 */
#include "scenes/reminder_service.h"

#include "services/ad_controller.h"

namespace wingle::templates {

SceneObject& reminder_service(Engine& e) {
    SceneObject& o = e.create("AdController");
    o.add<AdController>();
    return o;
}

}  // namespace wingle::templates

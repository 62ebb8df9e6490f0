#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace wingle {

SceneObject* main_camera(Engine& engine) {
    for (auto* c : engine.find_all<Camera>()) {
        if (c->main) return &c->object();
    }
    return nullptr;
}

}  // namespace wingle

#pragma once

#include "platform/core/engine.h"
#include "platform/core/template.h"

namespace wingle::templates {

// The ball: tagged "Player", its skin holder on child 0 (ball sprite, then two wing holders), its
// centre collider on child 1 and its pass effect on child 2.
Template ball();
// The burst of a clean pass; removes itself after 1 s.
Template blast();
// The audio service object with its three channels; every scene carries one.
SceneObject& sound_service(Engine& e);
// Registers the effects the game loads by name.
void register_resources(Engine& e);

}  // namespace wingle::templates

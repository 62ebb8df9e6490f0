/*
 * Advances the object's rotation in proportion to the length of each physics step.
 */
#include "run/rotate_z.h"

#include "platform/core/engine.h"

namespace wingle {

void Rotate_Z::start() {
    object().glide_between_steps();
}

void Rotate_Z::fixed_update() {
    object().rotation += 100 * engine().time().delta();
}

}  // namespace wingle

#include "run/rotate_z.h"

#include "platform/core/engine.h"

namespace wingle {

void Rotate_Z::update() {
    object().rotation += 100 * engine().time().delta();
}

}  // namespace wingle

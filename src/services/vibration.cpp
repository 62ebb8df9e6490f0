/*
 * Both public calls go through one helper that reads the saved switch each time, so a pulse
 * reaches the haptics only while it is on.
 */
#include "services/vibration.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "state/saved_keys.h"

namespace wingle {
namespace {

void pulse(Engine& engine, float strength, int milliseconds) {
    if (!keys::vibration.on(engine.prefs())) return;
    engine.device().haptics().pulse(strength, milliseconds);
}

}  // namespace

void vibrate_tick(Engine& engine) {
    pulse(engine, 0.35f, 30);
}

void vibrate_buzz(Engine& engine) {
    pulse(engine, 1.0f, 280);
}

}  // namespace wingle

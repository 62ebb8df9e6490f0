/*
 * Vibrates for the pulse's length if strength and length are positive; a length of 0 would cancel
 * a running vibration.
 */
#include "platform/device/web_haptics.h"

#include <emscripten.h>

namespace wingle {
namespace {

EM_JS(void, vibrate_for, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void WebHaptics::pulse(float strength, int milliseconds) {
    if (strength > 0 && milliseconds > 0) vibrate_for(milliseconds);
}

}  // namespace wingle

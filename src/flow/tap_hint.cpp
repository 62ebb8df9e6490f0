#include "flow/tap_hint.h"

#include "platform/core/engine.h"
#include "platform/input/pointer.h"
#include "platform/ui/ui_system.h"
#include "run/player_script.h"
#include "state/saved_keys.h"

namespace wingle {

void Tap_Hint::update() {
    PrefsStore& prefs = engine().prefs();
    Player_Script* ball = Player_Script::Instance.get_or_null();
    // While a pause or its 3-2-1 holds time, the ball takes no tap: the hint neither asks for one
    // nor counts one.
    const bool flying = ball && ball->_Start_Playing && engine().time().time_scale > 0;
    // A tap as the ball takes it: on the play field, not on a button.
    if (flying && engine().pointer().went_down() && !engine().ui().selected() &&
        !keys::tap_hint_done.on(prefs)) {
        keys::tap_hint_done.set(prefs, true);
    }
    Hint->set_active(flying && !keys::tap_hint_done.on(prefs));
}

}  // namespace wingle

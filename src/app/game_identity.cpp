/*
 * Fills in a fresh App_Identity on each call; the version falls back to "0" when the build defines
 * no WINGLE_VERSION.
 */
#include "app/game_identity.h"

#ifndef WINGLE_VERSION
#define WINGLE_VERSION "0"
#endif

namespace wingle {

App_Identity game_identity() {
    App_Identity id;
    id.name = "Wingle Vrink";
    id.command = "wingle";
    id.data_org = "wingle";
    id.data_app = "wingle-vrink";
    id.icon = "art/ball_0.svg";
    id.version = WINGLE_VERSION;
    return id;
}

}  // namespace wingle

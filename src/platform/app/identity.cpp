/*
 * Holds the one identity of the process; registering again replaces it, and references already
 * handed out see the new values.
 */
#include "platform/app/identity.h"

#include <utility>

namespace wingle {
namespace {

App_Identity& registered() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static App_Identity id;
    return id;
}

}  // namespace

void register_identity(App_Identity identity) {
    registered() = std::move(identity);
}

const App_Identity& identity() {
    return registered();
}

}  // namespace wingle

#include "platform/app/instance_bell.h"

namespace wingle {

// A second tab of the game shares its storage under a Web Lock and cannot reach the first one's
// window; there is nothing to ring.
std::unique_ptr<InstanceBell> InstanceBell::listen(const std::string&) {
    return nullptr;
}

bool InstanceBell::ring(const std::string&) {
    return false;
}

InstanceBell::~InstanceBell() = default;

bool InstanceBell::rung() {
    return false;
}

}  // namespace wingle

/*
 * Makes the skin picture lists from numbered file names, counting from 0.
 */
#include "scenes/skins.h"

#include <string>

namespace wingle::skins {
namespace {

std::vector<Sprite> numbered(const std::string& prefix, int count, const std::string& suffix) {
    std::vector<Sprite> out;
    // With "ring_", 11 and "_back" this gives ring_0_back.svg to ring_10_back.svg; the front list
    // uses the same numbers, so one index picks both halves of a ring.
    for (int i = 0; i < count; ++i) out.push_back({prefix + std::to_string(i) + suffix + ".svg"});
    return out;
}

}  // namespace

std::vector<Sprite> balls() {
    return numbered("ball_", ball_count, "");
}
std::vector<Sprite> wings() {
    return numbered("wing_", wing_count, "");
}
std::vector<Sprite> rings_back() {
    return numbered("ring_", ring_count, "_back");
}
std::vector<Sprite> rings_front() {
    return numbered("ring_", ring_count, "_front");
}

}  // namespace wingle::skins

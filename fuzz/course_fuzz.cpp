// Any bytes as a course map: the loader never crashes, says why it refuses a map, and what it
// accepts is a course the scene can be built from: finite numbers and no negative sizes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenes/course_loader.h"

namespace {

bool finite(wingle::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool sound(const wingle::courses::Course& c) {
    if (!std::isfinite(c.finish_x)) return false;
    for (const auto& h : c.hoops) {
        if (!finite(h.position) || !std::isfinite(h.rotation)) return false;
    }
    for (const auto& o : c.obstacles) {
        if (!finite(o.position) || !finite(o.size) || !std::isfinite(o.rotation)) return false;
        if (o.size.x <= 0 || o.size.y <= 0) return false;
    }
    for (const auto& b : c.borders) {
        if (!std::isfinite(b.from_x) || !std::isfinite(b.to_x) || b.to_x < b.from_x) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto course = wingle::courses::parse_course(text, problem);
    if (!course && problem.empty()) std::abort();
    if (course && !sound(*course)) std::abort();
    return 0;
}

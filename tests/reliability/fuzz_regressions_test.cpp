// Inputs that once crashed a fuzz target (scripts/fuzz), kept so that they never crash again.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/course_loader.h"

namespace wingle::testing {
namespace {

const std::string map_head =
    R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "width": 60, "tilewidth": 32, )";
const std::string finish_layer =
    R"("layers": [{"type": "objectgroup", "objects": [
        {"id": 1, "type": "finish", "x": 640, "y": 0, "width": 32, "height": 320}]}]})";

struct course_case {
    const char* found;
    std::string text;
    bool readable;
};

TEST(FuzzRegressions, CourseMapsThatOnceCrashedTheLoader) {
    const course_case cases[] = {
        // A number beyond a double: the JSON reader throws out_of_range, not parse_error.
        {"number overflow", R"({"type": "map", "height": 1e400})", false},
        {"number overflow in an object", map_head + R"("height": 10, "tileheight": 32,
           "layers": [{"type": "objectgroup", "objects": [{"x": 21.5e308}]}]})",
         false},
        // Height times tile height overflowed a 32-bit int; such a map is far beyond any course.
        {"map area overflow",
         map_head + R"("height": 1000000, "tileheight": 1000000, )" + finish_layer, false},
    };
    for (const auto& c : cases) {
        std::string problem;
        std::optional<courses::Course> course;
        EXPECT_NO_THROW(course = courses::parse_course(c.text, problem)) << c.found;
        EXPECT_EQ(course.has_value(), c.readable) << c.found << ": " << problem;
        if (!c.readable) {
            EXPECT_FALSE(problem.empty()) << c.found;
        }
    }
}

TEST(FuzzRegressions, AHugeMapKeepsItsMiddleWhereTheMapSaysItIs) {
    std::string problem;
    const auto course = courses::parse_course(
        map_head + R"("height": 1000000, "tileheight": 1000000, "layers": [{"type": "objectgroup",
            "objects": [{"id": 1, "type": "hoop", "x": 0, "y": 0},
                        {"id": 2, "type": "finish", "x": 640, "y": 0, "width": 32}]}]})",
        problem);
    // Half of 10^12 pixels above the middle, at 32 pixels a unit: far beyond what a course spans.
    EXPECT_FALSE(course);
    EXPECT_EQ(problem, "object 1 lies outside the 20000 units a course may span");
}

}  // namespace
}  // namespace wingle::testing

// Course maps beyond what a course may hold: each is refused with one line naming the problem,
// before anything deep or huge reaches the scene or the physics.
#include <gtest/gtest.h>

#include <functional>

#include "scenes/course_loader.h"

namespace wingle::testing {
namespace {

// Both arguments are pasted in as raw JSON, so orientation must bring its own quotes. That lets a
// test put nested arrays where a word belongs. The map is 10 tiles of 32 pixels high, 320 in all.
std::string map_of(const std::string& layers, const std::string& orientation = "\"orthogonal\"") {
    return R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": )" +
           orientation + R"(, "width": 60, "tilewidth": 32, "height": 10, "tileheight": 32,
              "layers": [)" +
           layers + "]}";
}

std::string objects(const std::string& list) {
    return R"({"type": "objectgroup", "objects": [)" + list + "]}";
}

std::string finish_at(int x) {
    return R"({"id": 9999, "type": "finish", "x": )" + std::to_string(x) +
           R"(, "y": 0, "width": 32, "height": 320})";
}

// Each entry ends in a comma, so something must follow in the list; the callers put finish_at()
// last. Ids start again at 1 on each call, and y 160 is half the map's height.
std::string hoops(int n, std::function<int(int)> x_of) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += R"({"id": )" + std::to_string(i + 1) + R"(, "type": "hoop", "x": )" +
               std::to_string(x_of(i)) + R"(, "y": 160}, )";
    }
    return out;
}

std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

struct refused {
    const char* name;
    std::string text;
    std::string says;
};

TEST(CourseLimits, AMapBeyondWhatACourseMayHoldIsRefusedWithOneLine) {
    const std::string deep = "nested deeper than 64 levels";
    // The numbers are chosen so that one limit is met at a time. 2001 hoops and a finish make 2002
    // objects, but at 64 pixels apart no two share a spot, and the last, at 128000 pixels, is only
    // 4000 units out at 32 pixels a unit. The far hoop, at 900000 pixels, is 28125 units out, past
    // the 20000 allowed.
    const refused cases[] = {
        {"7 000 nested group layers",
         map_of(nested(R"({"type": "group", "layers": [)", objects(finish_at(640)), "]}", 7000)),
         deep},
        {"a deep orientation", map_of(objects(finish_at(640)), nested("[", "1", "]", 100000)),
         deep},
        {"a deep shape",
         map_of(objects(R"({"id": 1, "type": "obstacle", "x": 0, "y": 0, "width": 32, "height": 32,
                            "properties": [{"name": "shape", "value": )" +
                        nested(R"({"a": )", "1", "}", 100000) + "}]}, " + finish_at(640))),
         deep},
        {"20 000 hoops on one spot",
         map_of(objects(hoops(20000, [](int) { return 320; }) + finish_at(640))),
         "object 9 is one of more than 8 objects on one spot"},
        {"more objects than any course",
         map_of(objects(hoops(2001, [](int i) { return 64 * i; }) + finish_at(640))),
         "the course holds more than 2000 objects"},
        {"an object far beyond any course",
         map_of(objects(hoops(1, [](int) { return 900000; }) + finish_at(640))),
         "object 1 lies outside the 20000 units a course may span"},
        {"a finish before the start",
         map_of(objects(hoops(3, [](int i) { return 400 + 64 * i; }) + finish_at(64))),
         "the finish (x -11.5) lies before the start (x -3.5)"},
    };
    for (const auto& c : cases) {
        std::string problem;
        std::optional<courses::Course> course;
        // A refusal must come back as an empty course with the problem filled in, so an exception
        // fails the test at once. The course is declared outside the macro because the checks
        // below still need it.
        ASSERT_NO_THROW(course = courses::parse_course(c.text, problem)) << c.name;
        EXPECT_FALSE(course) << c.name;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.name << ": one line";
    }
}

TEST(CourseLimits, ACourseWithinTheLimitsIsRead) {
    std::string problem;
    // Close to the limits but inside them: 8 hoops share x 320, the most one spot may hold, and 8
    // + 1990 + 1 finish make 1999 objects. The second run steps 32, 96, 160 and so on, passing 288
    // and 352, so it never adds a ninth at 320. Twenty groups bring the JSON to 45 brackets deep,
    // under 64.
    const auto course = courses::parse_course(
        map_of(nested(R"({"type": "group", "layers": [)",
                      objects(hoops(8, [](int) { return 320; }) +
                              hoops(1990, [](int i) { return 64 * i + 32; }) + finish_at(640)),
                      "]}", 20)),
        problem);
    ASSERT_TRUE(course) << problem;
    // 8 + 1990: hoops sharing a spot, or an id from the two hoops() calls, are kept apart and not
    // merged.
    EXPECT_EQ(course->hoops.size(), 1998u);
}

}  // namespace
}  // namespace wingle::testing

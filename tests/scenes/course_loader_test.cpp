// Reading the challenge courses: Tiled maps in, world units out, and one clear line for a bad file.
#include "scenes/course_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "state/challenges.h"
#include "support/harness.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

using namespace courses;

// A map of 50 by 10 tiles of 32 pixels: world y 0 is map y 160, world x 0 is map x 448.
std::string map_with(const std::string& objects, const std::string& extra_layers = "") {
    // Both arguments are pasted in as raw JSON: objects must be separated by commas, and
    // extra_layers must bring its own leading comma. The tile layer in front makes each parse step
    // over a layer without objects.
    return R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2",
        "orientation": "orthogonal", "width": 50, "height": 10, "tilewidth": 32, "tileheight": 32,
        "layers": [{"type": "tilelayer", "id": 1, "name": "Art", "data": []},
                   {"type": "objectgroup", "id": 2, "name": "Course", "objects": [)" +
           objects + "]}" + extra_layers + "]}";
}

// The finish line is the middle of this box: 1280 + 20 = 1300 pixels, and (1300 - 448) / 32 =
// 26.625 world units.
const std::string finish = R"({"id": 9, "name": "Finish", "type": "finish",
    "x": 1280, "y": 0, "width": 40, "height": 320})";

TEST(CourseLoader, ReadsEveryKindOfObjectInWorldUnits) {
    // The objects differ in form on purpose: one obstacle gives its kind as "class" instead of
    // "type", another has no shape property, one hoop is a point, and the first hoop carries a
    // property the loader does not know and has to ignore.
    const std::string objects = R"(
        {"id": 1, "name": "Top", "type": "border", "x": 0, "y": 0, "width": 1600, "height": 28.8},
        {"id": 2, "name": "Ground", "type": "border", "x": 0, "y": 291.2, "width": 1600,
         "height": 28.8},
        {"id": 3, "name": "Hoop 1", "type": "hoop", "x": 464, "y": 112, "width": 32, "height": 64,
         "properties": [{"name": "up", "type": "bool", "value": true},
                        {"name": "rotate", "type": "bool", "value": true},
                        {"name": "note", "type": "string", "value": "ignored"}]},
        {"id": 4, "class": "obstacle", "x": 640, "y": 32, "width": 64, "height": 64,
         "properties": [{"name": "shape", "type": "string", "value": "spikeball"}]},
        {"id": 5, "type": "obstacle", "x": 800, "y": 100, "width": 64, "height": 32,
         "rotation": 90},
        {"id": 6, "type": "hoop", "x": 960, "y": 160, "point": true},
        )" + finish;
    // The offsets sit on a layer inside a group, so the loader has to descend into groups and
    // shift what it finds there.
    const std::string shifted = R"(, {"type": "group", "layers": [{"type": "objectgroup",
        "offsetx": 32, "offsety": -32, "objects": [{"id": 7, "type": "hoop", "x": 1088, "y": 160,
        "properties": [{"name": "down", "type": "bool", "value": true}]}]}]})";
    std::string problem;
    const auto course = parse_course(map_with(objects, shifted), problem);
    ASSERT_TRUE(course) << problem;

    ASSERT_EQ(course->borders.size(), 2u);
    // Top or bottom follows from the place in the map: the first border's middle is at pixel 14.4,
    // above the centre line at 160, the second's at 305.6, below it.
    EXPECT_TRUE(course->borders[0].top);
    EXPECT_FALSE(course->borders[1].top);
    // A border runs from edge to edge: (0 - 448) / 32 = -14 and (1600 - 448) / 32 = 36.
    EXPECT_FLOAT_EQ(course->borders[0].from_x, -14);
    EXPECT_FLOAT_EQ(course->borders[0].to_x, 36);

    ASSERT_EQ(course->hoops.size(), 3u);
    const Hoop& first = course->hoops[0];
    // Tiled gives the top left corner and the course wants the centre: 464 + 16 = 480 gives x 1.
    // Map y grows downwards, so 112 + 32 = 144 lies 16 pixels above the middle and gives y 0.5.
    EXPECT_FLOAT_EQ(first.position.x, 1);
    EXPECT_FLOAT_EQ(first.position.y, 0.5f);
    EXPECT_TRUE(first.up);
    EXPECT_FALSE(first.down);
    EXPECT_TRUE(first.rotate);
    // A point object is its own centre; a grouped layer's offsets add up.
    EXPECT_FLOAT_EQ(course->hoops[1].position.x, 16);
    EXPECT_FLOAT_EQ(course->hoops[1].position.y, 0);
    EXPECT_FALSE(course->hoops[1].up || course->hoops[1].down || course->hoops[1].rotate);
    // Without width or height the corner is the centre: 1088 + 32 = 1120 gives x 21, and 160 - 32
    // = 128 gives y 1.
    EXPECT_FLOAT_EQ(course->hoops[2].position.x, 21);
    EXPECT_FLOAT_EQ(course->hoops[2].position.y, 1);
    EXPECT_TRUE(course->hoops[2].down);

    ASSERT_EQ(course->obstacles.size(), 2u);
    const Obstacle& ball = course->obstacles[0];
    EXPECT_EQ(ball.shape, obstacle_shape::spikeball);
    EXPECT_FLOAT_EQ(ball.position.x, 7);
    EXPECT_FLOAT_EQ(ball.position.y, 3);
    EXPECT_FLOAT_EQ(ball.size.x, 2);
    // Turned a quarter clockwise in Tiled about its top left corner: the centre swings down and
    // left, and the world turn is counter-clockwise negative.
    const Obstacle& block = course->obstacles[1];
    // An obstacle that names no shape is a block.
    EXPECT_EQ(block.shape, obstacle_shape::block);
    // The middle of the unturned box is 32 right and 16 down from the corner (800, 100). A quarter
    // turn makes that 16 left and 32 down, so the centre is (784, 132), which is 10.5 and 0.875 in
    // world units.
    EXPECT_NEAR(block.position.x, 10.5f, 1e-4);
    EXPECT_NEAR(block.position.y, 0.875f, 1e-4);
    EXPECT_FLOAT_EQ(block.rotation, -90);
    // The size stays that of the unturned box, 64 by 32 pixels; the turn is carried by the
    // rotation alone.
    EXPECT_FLOAT_EQ(block.size.x, 2);
    EXPECT_FLOAT_EQ(block.size.y, 1);

    EXPECT_FLOAT_EQ(course->finish_x, 26.625f);
}

TEST(CourseLoader, ABadFileSaysWhatIsWrongInOneLine) {
    const std::string hoop = R"({"id": 3, "name": "Hoop 1", "type": "hoop", "x": 400, "y": 120})";
    struct bad {
        const char* what;
        std::string text;
        std::string says;
    };
    // Most object cases put the faulty object after a good finish, so a missing finish cannot be
    // the fault reported. The turned finish stands alone, since behind the good one it would count
    // as a second finish. The number 1e300 is valid JSON but far beyond what a float can hold.
    const bad cases[] = {
        {"empty", "", "not valid JSON"},
        {"cut short", map_with(finish).substr(0, 120), "not valid JSON: parse error at line"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"not a map", R"({"type": "tileset"})", "not a Tiled map"},
        {"turned map", R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "isometric"})",
         "the map is not orthogonal"},
        {"no height", R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "width": 5, "tilewidth": 32, "tileheight": 32})",
         "the map has no \"height\""},
        {"no object layer", R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "width": 5, "height": 10, "tilewidth": 32,
            "tileheight": 32, "layers": [{"type": "tilelayer", "data": []}]})",
         "the map has no object layer"},
        {"no finish", map_with(hoop), "the course has no finish"},
        {"two finishes", map_with(finish + R"(, {"id": 12, "type": "finish", "x": 2000, "y": 0})"),
         "object 12 is a second finish"},
        {"unknown type", map_with(finish + R"(, {"id": 4, "type": "spring", "x": 1, "y": 2})"),
         "object 4 has the unknown type \"spring\"; the types are hoop, obstacle, finish, border"},
        {"no type", map_with(finish + R"(, {"id": 5, "name": "Thing", "x": 1, "y": 2})"),
         "object 5 \"Thing\" has no type"},
        {"text for a number",
         map_with(finish + R"(, {"id": 6, "type": "hoop", "x": "ten", "y": 2})"),
         "object 6: \"x\" is not a number"},
        {"no y", map_with(finish + R"(, {"id": 6, "type": "hoop", "x": 10})"),
         "object 6 has no \"y\""},
        {"a number too big", map_with(finish + R"(, {"id": 6, "type": "hoop", "x": 1e300,
            "y": 0})"),
         "object 6: \"x\" is out of range"},
        {"negative size", map_with(finish + R"(, {"id": 7, "type": "obstacle", "x": 1, "y": 2,
            "width": -5, "height": 3})"),
         "object 7 has a negative size"},
        {"obstacle without size", map_with(finish + R"(, {"id": 7, "type": "obstacle", "x": 1,
            "y": 2})"),
         "object 7 (obstacle) has no size"},
        {"unknown shape", map_with(finish + R"(, {"id": 8, "type": "obstacle", "x": 1, "y": 2,
            "width": 3, "height": 3, "properties": [{"name": "shape", "type": "string",
            "value": "cactus"}]})"),
         "object 8: shape \"cactus\" is none of spikeball, block, pillar"},
        {"bool as text", map_with(finish + R"(, {"id": 3, "type": "hoop", "x": 1, "y": 2,
            "properties": [{"name": "up", "type": "string", "value": "yes"}]})"),
         "object 3: property \"up\" is not a bool"},
        {"turned finish", map_with(R"({"id": 9, "type": "finish", "x": 1, "y": 2,
            "rotation": 15})"),
         "object 9 (finish) is turned"},
    };
    for (const bad& c : cases) {
        std::string problem;
        EXPECT_FALSE(parse_course(c.text, problem)) << c.what;
        // A fragment is enough, because the full message may add detail such as the place of a
        // parse error.
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
        // The message goes into a single log line, so text taken over from the JSON parser must
        // not bring a line break with it.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(CourseLoader, AMissingFileIsAProblemToo) {
    temp_dir dir;
    std::string problem;
    EXPECT_FALSE(load_course(dir.path + "/nowhere.tmj", problem));
    EXPECT_EQ(problem, "the file is missing or cannot be opened");

    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // it is read.
    std::ofstream(dir.path + "/good.tmj") << map_with(finish);
    // The problem text still holds the message of the failed load before, so success is judged by
    // the returned course and not by an empty text.
    EXPECT_TRUE(load_course(dir.path + "/good.tmj", problem)) << problem;
}

// Every shipped course reads, runs from the ball's start to a finish ahead of its last hoop,
// keeps its hoops inside the field and has borders along its whole length.
TEST(CourseLoader, EveryShippedCourseReadsAndIsWhole) {
    for (const ChallengeInfo& c : challenges) {
        const std::string path = asset_dir() + "/courses/" + c.scene + ".tmj";
        std::string problem;
        const auto course = load_course(path, problem);
        ASSERT_TRUE(course) << path << ": " << problem;
        ASSERT_FALSE(course->hoops.empty()) << c.scene;
        // Starts far below any real position, so the first hoop replaces it.
        float last_hoop = -1e9f;
        for (const Hoop& h : course->hoops) {
            EXPECT_GT(h.position.x, 0) << c.scene;
            EXPECT_LT(std::abs(h.position.y), 3) << c.scene;
            last_hoop = std::max(last_hoop, h.position.x);
        }
        // More than two units must lie between the last hoop and the finish, measured from the
        // hoop furthest right, whatever the order in the file.
        EXPECT_GT(course->finish_x, last_hoop + 2) << c.scene;
        for (bool top : {true, false}) {
            bool covered = false;
            for (const Border& b : course->borders) {
                // A single border has to span the whole length; two shorter ones that meet do not
                // count. With a finish at 26.625 it would have to reach 41.625, well past the
                // line, so the ball is still enclosed after crossing it.
                covered |= b.top == top && b.from_x <= -13 && b.to_x >= course->finish_x + 15;
            }
            EXPECT_TRUE(covered) << c.scene << (top ? ": top" : ": bottom") << " border";
        }
    }
}

}  // namespace
}  // namespace wingle::testing

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace wingle::courses {

// A challenge course as its Tiled map describes it, already in world units: plain data for the
// scene builder, no engine objects.
//
// Map pixels become world units at a fixed scale: 32 pixels make one unit, map x 0 is world
// x -14 (left of the first screen even in a window 2.8 times as wide as high; the ball waits at
// -3.5 and the camera at 0), and y is flipped about the map's vertical middle, which is world
// y 0, the middle of the screen. A map 10 tiles of 32 pixels high is exactly the 10 units that
// the camera shows.
inline constexpr float pixels_per_unit = 32;
inline constexpr float map_origin_x = -14;
// Where the ball waits for the start: a finish must lie beyond it.
inline constexpr float ball_start_x = -3.5f;

// What a course may hold, far beyond any real one and well inside what the physics takes: a map
// past these is refused with one line, never built.
inline constexpr int max_json_depth = 64;       // nesting of the map's JSON
inline constexpr int max_objects = 2000;        // objects of every layer together
inline constexpr float max_extent = 20000;      // world units from the origin, either way
inline constexpr int max_objects_per_unit = 8;  // objects whose centres share one square unit

enum class obstacle_shape { spikeball, block, pillar };

struct Hoop {
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise as the camera sees it
    bool up = false;
    bool down = false;
    bool rotate = false;
};

struct Obstacle {
    Vec2 position;  // centre
    Vec2 size;
    float rotation = 0;
    obstacle_shape shape = obstacle_shape::block;
};

// A deadly strip along the top or bottom edge of the screen from one x to another.
struct Border {
    bool top = false;
    float from_x = 0;
    float to_x = 0;
};

struct Course {
    std::vector<Hoop> hoops;
    std::vector<Obstacle> obstacles;
    std::vector<Border> borders;
    float finish_x = 0;
};

// Reads a course from the text of a Tiled JSON map; on failure returns nothing and says why in
// `problem` (one line, naming the object where there is one).
std::optional<Course> parse_course(const std::string& text, std::string& problem);
// Reads the file; `problem` also covers a missing or unreadable file.
std::optional<Course> load_course(const std::string& path, std::string& problem);

const char* shape_name(obstacle_shape s);

}  // namespace wingle::courses

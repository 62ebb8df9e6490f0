/*
 * Turns the text of a Tiled map into a Course, or into one line saying why it can't. The text is
 * first walked for its nesting depth, then parsed into JSON, then handed to a reader whose
 * constructor does all the work: it checks the map's own fields, descends through the layers, and
 * measures and counts each object before sorting it by type. The helpers report trouble by
 * throwing through fail, and parse_course catches that, so a Course comes out only when the whole
 * map was accepted.
 */
#include "scenes/course_loader.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace wingle::courses {
namespace {

using json = nlohmann::json;

// Thrown inside the reader only; parse_course turns it into its problem line.
struct bad_course {
    std::string what;
};

[[noreturn]] void fail(std::string what) {
    throw bad_course{std::move(what)};
}

// A stream drops trailing zeros, so -3.5 reads as "-3.5", where std::to_string would give
// "-3.500000".
std::string shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// How a problem names the object: its id, and its name when it has one.
std::string who(const json& object) {
    // Gives, for example, object 12 "ring". An id or name that is missing or of the wrong kind is
    // passed over rather than refused, because this text is needed while another problem is being
    // reported.
    std::string s = "object";
    if (auto id = object.find("id"); id != object.end() && id->is_number_integer()) {
        s += " " + std::to_string(id->get<long long>());
    }
    if (auto name = object.find("name"); name != object.end() && name->is_string()) {
        if (!name->get<std::string>().empty()) s += " " + quoted(name->get<std::string>());
    }
    return s;
}

// The fallback stands in only for a missing key. A key that is present but holds something else
// than a number, null included, still fails.
float number(const json& o, const char* key, const std::string& owner,
             std::optional<float> fallback = std::nullopt) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (fallback) return *fallback;
        fail(owner + " has no " + quoted(key));
    }
    if (!it->is_number()) fail(owner + ": " + quoted(key) + " is not a number");
    // Kept as a double until the range check is done, so that the narrowing to float below can't
    // overflow.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e7) {
        fail(owner + ": " + quoted(key) + " is out of range");
    }
    return static_cast<float>(v);
}

int positive_int(const json& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end()) fail("the map has no " + quoted(key));
    // Takes 1 to 1000000, which fits an int. A value written as 3.0 is refused because JSON holds
    // it as a float, and an unsigned value too large for long long turns negative and fails the
    // test against 0.
    if (!it->is_number_integer() || it->get<long long>() <= 0 || it->get<long long>() > 1000000) {
        fail("the map's " + quoted(key) + " is not a positive whole number");
    }
    return static_cast<int>(it->get<long long>());
}

// Tiled 1.9 wrote the object's type as "class"; other versions as "type".
std::string type_of(const json& object) {
    // An empty "type" doesn't end the search, so a "class" beside it still counts. If neither
    // holds any text the result is empty, which read_object reports.
    for (const char* key : {"type", "class"}) {
        auto it = object.find(key);
        if (it == object.end()) continue;
        if (!it->is_string()) fail(who(object) + ": " + quoted(key) + " is not a text");
        if (!it->get<std::string>().empty()) return it->get<std::string>();
    }
    return {};
}

// Returns the whole entry, name and value, or null when the object doesn't have it. The pointer
// leads into the parsed map and is good only as long as that map lives. With two entries of the
// same name the first one wins.
const json* property(const json& object, const char* name) {
    auto props = object.find("properties");
    if (props == object.end()) return nullptr;
    if (!props->is_array()) fail(who(object) + ": \"properties\" is not a list");
    for (const json& p : *props) {
        if (!p.is_object() || !p.contains("name") || !p.contains("value")) {
            fail(who(object) + " has a property without a name or a value");
        }
        if (p["name"] == name) return &p;
    }
    return nullptr;
}

bool bool_property(const json& object, const char* name) {
    const json* p = property(object, name);
    if (!p) return false;
    // A missing property means false, but one that is there must be a real JSON bool: the text
    // "true" is refused.
    if (!(*p)["value"].is_boolean()) {
        fail(who(object) + ": property " + quoted(name) + " is not a bool");
    }
    return (*p)["value"].get<bool>();
}

obstacle_shape shape_of(const json& object) {
    const json* p = property(object, "shape");
    // Leaving the shape out means a block; a shape that is given but unknown is an error, so a
    // misspelling doesn't silently become a block.
    if (!p) return obstacle_shape::block;
    const json& v = (*p)["value"];
    if (v.is_string()) {
        for (obstacle_shape s :
             {obstacle_shape::spikeball, obstacle_shape::block, obstacle_shape::pillar}) {
            if (v == shape_name(s)) return s;
        }
    }
    fail(who(object) + ": shape " + v.dump() + " is none of spikeball, block, pillar");
}

// Reads one map and turns its pixels into world units.
class reader {
  public:
    explicit reader(const json& map) {
        if (!map.is_object()) fail("not a JSON object");
        // The null default makes a missing key compare unequal and fail with this message, instead
        // of throwing from the JSON library.
        if (map.value("type", json()) != "map") fail("not a Tiled map (no \"type\": \"map\")");
        for (const char* key : {"version", "tiledversion"}) {
            if (!map.contains(key)) fail("the map has no " + quoted(key));
        }
        if (map.value("orientation", json()) != "orthogonal") {
            fail("the map is not orthogonal");
        }
        // The two widths are only checked, since nothing in the conversion uses them.
        positive_int(map, "width");
        positive_int(map, "tilewidth");
        // Half the map's height in pixels: 10 tiles of 32 give 160. Both factors become float
        // first because two values near the limit of 1000000 would overflow an int. This must be
        // set before read_layers, as world depends on it.
        middle_px_ = static_cast<float>(positive_int(map, "height")) *
                     static_cast<float>(positive_int(map, "tileheight")) / 2.0f;
        auto layers = map.find("layers");
        if (layers == map.end() || !layers->is_array()) fail("the map has no list of layers");
        read_layers(*layers, {0, 0});
        if (object_layers_ == 0) fail("the map has no object layer");
        if (!finish_) fail("the course has no finish");
        // A finish exactly at the ball's start is refused too.
        if (*finish_ <= ball_start_x) {
            fail("the finish (x " + shown(*finish_) + ") lies before the start (x " +
                 shown(ball_start_x) + "); the course could never be finished");
        }
        course_.finish_x = *finish_;
    }

    Course course() const { return course_; }

  private:
    // With a middle of 160, pixel (448, 0) becomes (448 / 32 - 14, 160 / 32), which is (0, 5), the
    // top edge of the screen.
    Vec2 world(float px, float py) const {
        return {px / pixels_per_unit + map_origin_x, (middle_px_ - py) / pixels_per_unit};
    }

    // Offsets add up on the way down: a layer at 32 inside a group at 64 shifts its objects by 96
    // pixels. Layers that are neither groups nor object layers add nothing to the course. The
    // recursion goes no deeper than the JSON, whose depth parse_course has bounded.
    void read_layers(const json& layers, Vec2 offset) {
        for (const json& layer : layers) {
            if (!layer.is_object()) fail("a layer is not an object");
            const Vec2 at = {offset.x + number(layer, "offsetx", "a layer", 0.0f),
                             offset.y + number(layer, "offsety", "a layer", 0.0f)};
            const json type = layer.value("type", json());
            if (type == "group" && layer.contains("layers")) {
                read_layers(layer["layers"], at);
            } else if (type == "objectgroup") {
                ++object_layers_;
                auto objects = layer.find("objects");
                if (objects == layer.end() || !objects->is_array()) {
                    fail("an object layer has no list of objects");
                }
                for (const json& o : *objects) read_object(o, at);
            }
        }
    }

    // Box2D takes a few thousand bodies, not tens of thousands piled on one spot.
    void count_in(const std::string& owner, Vec2 centre, Vec2 size) {
        if (++objects_ > max_objects) {
            fail("the course holds more than " + std::to_string(max_objects) + " objects");
        }
        const float reach =
            std::max(std::fabs(centre.x) + size.x / 2, std::fabs(centre.y) + size.y / 2);
        // Written as a negated comparison so that a NaN would be refused as well.
        if (!(reach <= max_extent)) {
            fail(owner + " lies outside the " + std::to_string(static_cast<int>(max_extent)) +
                 " units a course may span");
        }
        // Rounding down keeps the squares equal across zero: -0.5 falls in square -1 and 0.5 in
        // square 0, where cutting off the decimals would put both in 0. The extent check above has
        // already kept the values well within a long.
        const std::pair<long, long> cell{std::lround(std::floor(centre.x)),
                                         std::lround(std::floor(centre.y))};
        if (++per_cell_[cell] > max_objects_per_unit) {
            fail(owner + " is one of more than " + std::to_string(max_objects_per_unit) +
                 " objects on one spot");
        }
    }

    void read_object(const json& o, Vec2 layer_offset) {
        if (!o.is_object()) fail("an object of the course is not a JSON object");
        const std::string owner = who(o);
        const float x = number(o, "x", owner) + layer_offset.x;
        const float y = number(o, "y", owner) + layer_offset.y;
        const float w = number(o, "width", owner, 0.0f);
        const float h = number(o, "height", owner, 0.0f);
        const float turn = number(o, "rotation", owner, 0.0f);
        if (w < 0 || h < 0) fail(owner + " has a negative size");
        // Tiled turns an object clockwise about its top left corner, with y down.
        const float c = std::cos(turn * deg_to_rad), s = std::sin(turn * deg_to_rad);
        // Turns the half size (w / 2, h / 2) about the corner and adds it on. A 64 by 32 object
        // turned 90 degrees has its centre at (x - 16, y + 32). An object without a size has its
        // centre at x, y.
        const Vec2 centre = world(x + c * w / 2 - s * h / 2, y + s * w / 2 + c * h / 2);
        const Vec2 size = {w / pixels_per_unit, h / pixels_per_unit};
        // Comes before the type is looked at, so the limits hold for objects of all types
        // together.
        count_in(owner, centre, size);

        const std::string type = type_of(o);
        if (type == "hoop") {
            // The sign flips because Tiled counts degrees clockwise and the course counts them
            // counter-clockwise.
            course_.hoops.push_back({centre, -turn, bool_property(o, "up"),
                                     bool_property(o, "down"), bool_property(o, "rotate")});
        } else if (type == "obstacle") {
            if (w <= 0 || h <= 0) fail(owner + " (obstacle) has no size");
            course_.obstacles.push_back({centre, size, -turn, shape_of(o)});
        } else if (type == "finish" || type == "border") {
            // Neither Border nor finish_x can hold a rotation, so a turned one is refused rather
            // than straightened without a word.
            if (turn != 0) fail(owner + " (" + type + ") is turned; it must stand straight");
            if (type == "finish") {
                if (finish_) fail(owner + " is a second finish; a course has one");
                finish_ = centre.x;
            } else {
                if (w <= 0) fail(owner + " (border) has no width");
                // Only the side of the middle line counts, not the exact height: a centre above
                // world y 0 makes a top border, one at 0 or below a bottom border.
                course_.borders.push_back(
                    {centre.y > 0, centre.x - size.x / 2, centre.x + size.x / 2});
            }
        } else if (type.empty()) {
            fail(owner + " has no type; give it one of hoop, obstacle, finish, border");
        } else {
            fail(owner + " has the unknown type " + quoted(type) +
                 "; the types are hoop, obstacle, finish, border");
        }
    }

    Course course_;
    // Empty until a finish is read, which is how both a second finish and a missing one are
    // noticed.
    std::optional<float> finish_;
    float middle_px_ = 0;
    int object_layers_ = 0;
    int objects_ = 0;
    // Number of objects by the unit square their centre lies in, keyed by the square's lower left
    // corner.
    std::map<std::pair<long, long>, int> per_cell_;
};

// Walks the text without building anything and stops at the first value nested too deep.
struct depth_check : nlohmann::json_sax<json> {
    int depth = 0;
    bool too_deep = false;
    bool enter() {
        // Each open object or array is one level, so level 64 passes and level 65 fails. Returning
        // false ends the walk at once, so too_deep can't be overwritten by a later call.
        too_deep = ++depth > max_json_depth;
        return !too_deep;
    }
    bool leave() {
        --depth;
        return true;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;  // the real parse says what is wrong
    }
};

}  // namespace

// These names are also the spellings that shape_of accepts in a map, and the scene builder puts
// them into the obstacles' sprite file names, so changing one changes both.
const char* shape_name(obstacle_shape s) {
    switch (s) {
        case obstacle_shape::spikeball:
            return "spikeball";
        case obstacle_shape::pillar:
            return "pillar";
        case obstacle_shape::block:
            break;
    }
    return "block";
}

std::optional<Course> parse_course(const std::string& text, std::string& problem) {
    // Every later step (the layers' recursion, copies, the messages' dumps) goes as deep as the
    // JSON does, so depth is bounded before anything is built.
    depth_check depth;
    // The result isn't needed: broken text leaves too_deep false and gets its message from the
    // full parse below. The last argument lets the walk ignore anything after the first value,
    // which the full parse then refuses.
    json::sax_parse(text, &depth, json::input_format_t::json, false);
    if (depth.too_deep) {
        problem = "the map is nested deeper than " + std::to_string(max_json_depth) + " levels";
        return std::nullopt;
    }
    json map;
    try {
        map = json::parse(text);
    } catch (const json::exception& e) {  // a parse error, or a number too large for a double
        // Keep nlohmann's position and reason, drop its "[json.exception...]" prefix.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        problem = "not valid JSON: " + what;
        return std::nullopt;
    }
    try {
        // The constructor throws on a bad map, so course() is reached only for a complete one. It
        // returns a copy because the reader is gone after this line.
        return reader(map).course();
    } catch (const bad_course& e) {
        problem = e.what;
    } catch (const json::exception& e) {
        // Catches what the reader's own checks don't cover, such as a JSON value used as a kind it
        // isn't.
        problem = std::string("unexpected content: ") + e.what();
    }
    return std::nullopt;
}

std::optional<Course> load_course(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "the file is missing or cannot be opened";
        return std::nullopt;
    }
    std::stringstream buf;
    // An empty file gives an empty text here, which parse_course reports as invalid JSON.
    buf << in.rdbuf();
    if (in.bad()) {
        problem = "the file cannot be read";
        return std::nullopt;
    }
    return parse_course(buf.str(), problem);
}

}  // namespace wingle::courses

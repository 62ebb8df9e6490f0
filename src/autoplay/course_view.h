#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wingle {

class Engine;
class SceneObject;
class Collider;

// A collider's shape, in the frame of the object that carries it (or, once placed, in the world).
struct Course_Shape {
    enum class kind { circle, box };
    kind type = kind::circle;
    Vec2 centre;
    float angle = 0;  // degrees
    float radius = 0;
    Vec2 half;  // half the box's size

    Course_Shape placed(Vec2 at, float rotation) const;
    // How far from its centre the shape reaches.
    float size() const { return type == kind::circle ? radius : half.length(); }
    // From a point to the shape's edge; negative inside.
    float distance(Vec2 p) const;
    // A point's place in the shape's own axes. Inline, as `Seen_Object::at`: the look-ahead asks
    // for it for every flight it follows at every step.
    Vec2 local(Vec2 p) const {
        const Vec2 d = p - centre;
        return {d.x * cos_ + d.y * sin_, d.y * cos_ - d.x * sin_};
    }

  private:
    // The turn of `angle`, worked out when the shape is placed.
    float cos_ = 1, sin_ = 0;
};

// Where an object stands at a moment.
struct Course_Pose {
    Vec2 position;
    float rotation = 0;
};

// A hoop or an obstacle as a player sees it: its shapes, where it stands, and how it has been
// moving, so that where it will be can be guessed.
struct Seen_Object {
    Ref<SceneObject> object;
    bool hoop = false;
    std::vector<Course_Shape> solids;    // what the ball bounces off or dies on
    std::vector<Course_Shape> openings;  // what the ball's centre must pass through
    float reach = 0;                     // how far its shapes reach from its position
    Course_Pose pose;
    Vec2 velocity;
    float spin = 0;  // degrees a second
    // Heights at which it has been seen to turn back, and where it is thought to turn when it
    // has been seen to turn only at one end (others on the course swing as far).
    std::optional<float> top, bottom;
    std::optional<float> top_guess, bottom_guess;
    bool scored = false;   // a hoop that the ball has already passed through this time
    bool in_view = false;  // on screen at the last look
    // Came into view, was put somewhere new or changed how it moves at the last look.
    bool news = false;

    // Where it will stand `t` seconds from now, if it goes on as it has.
    Course_Pose at(float t) const {
        if (velocity.x == 0 && velocity.y == 0 && spin == 0) return pose;
        return moving_at(t);
    }
    Course_Pose moving_at(float t) const;  // `at` for something that moves or turns
};

// What a look at the course found that the last one had not.
enum class course_news {
    none,
    moving,  // something goes on moving by itself as it did
    sight,   // something came into view, jumped to a new place or changed how it moves
};

// What the built-in player knows of the course: every hoop and obstacle that has come into view
// and is still there, followed from frame to frame.
class Course_View {
  public:
    // Looks at the scene; `left` and `right` bound the part of the world on screen.
    course_news look(Engine& e, float left, float right);
    const std::vector<Seen_Object>& objects() const { return seen_; }
    // Hoops seen scoring since the view was made.
    int passes() const { return passes_; }
    // The nearest x that the last look's sight news reaches (the left edge of what came into view
    // or changed how it moves); far to the right when there was none.
    float sight_from() const { return sight_from_; }

  private:
    course_news follow(Seen_Object& seen, SceneObject& obj, float dt);

    std::vector<Seen_Object> seen_;
    // Scratch space of a look: what is being tried before it is known to be in view.
    Seen_Object candidate_;
    std::vector<const Collider*> colliders_;
    void guess_turns(Seen_Object& seen) const;

    long last_look_ = -1;         // the step count at the last look
    std::optional<float> swing_;  // the height of a whole swing, once one has been seen
    int passes_ = 0;
    float sight_from_ = 0;
};

}  // namespace wingle

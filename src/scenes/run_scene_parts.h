#pragma once

#include "platform/core/engine.h"

namespace wingle::scenes {

// Pieces that every run scene, normal or challenge, is made of.
SceneObject& run_camera(Engine& e);
// Sky fixed to the screen, clouds and hills drifting behind the play field.
void backdrop(Engine& e, SceneObject& camera);
// A deadly strip along the top or bottom edge, `width` long, starting at x.
SceneObject& border_piece(Engine& e, bool top, float x, float width);
// A challenge's finish line at x: a trigger tagged "challenge_done" across the whole height.
SceneObject& finish_line(Engine& e, float x);
// The run's interface canvas.
SceneObject& run_canvas(Engine& e);
// What the run shows beyond its rules: points, misses, the failed fall, the shake, the trail.
void run_feedback(Engine& e);
// The first run's hand that shows "tap to fly" until the first tap.
void tap_hint(SceneObject& canvas);

inline constexpr float border_height = 0.9f;
inline constexpr float border_top_y = 5.0f - border_height / 2;
inline constexpr float border_bottom_y = -5.0f + border_height / 2;

}  // namespace wingle::scenes

#pragma once

#include <string>

#include "platform/core/engine.h"

namespace wingle::scenes {

// Where challenge n's course is read from: the assets' courses folder, named after its scene.
std::string course_file(int number);

// Builds challenge n on the course in that file. A course that is missing or cannot be read logs
// one line naming the file and the problem, and the scene that is built instead goes home.
void build_challenge_from(Engine& e, int number, const std::string& course_path);

}  // namespace wingle::scenes

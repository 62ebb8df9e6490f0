#pragma once

#include <string>
#include <string_view>

namespace wingle {

enum class renderer_kind { accelerated, software };

// True for OpenGL drivers that draw on the CPU (llvmpipe, softpipe, "Software Rasterizer"):
// through them the accelerated renderer costs far more than SDL's own software one.
bool is_software_gl(std::string_view gl_renderer);

// GL_RENDERER of the machine's OpenGL, from a hidden probe window; empty when there is none.
// Needs the video subsystem.
std::string probe_gl_renderer();

struct renderer_choice {
    renderer_kind kind;
    std::string why;  // for the log line
};

// WINGLE_RENDERER=software|accelerated decides when set; otherwise the probe does.
renderer_choice choose_renderer();

}  // namespace wingle

#pragma once

#include <string>
#include <string_view>

namespace wingle {

enum class renderer_kind { accelerated, software };

// True for OpenGL drivers that draw on the CPU (llvmpipe, softpipe, "Software Rasterizer"):
// through them the accelerated renderer costs far more than SDL's own software one.
bool is_software_gl(std::string_view gl_renderer);

// Whether the machine has a device a GPU driver draws through (a DRM render node, or NVIDIA's
// control device) under `dev` ("/dev"). Without one every OpenGL is a software rasteriser, and
// the probe, which maps the whole rasteriser into the game for good, can be skipped.
bool gpu_device_present(const std::string& dev = "/dev");

// GL_RENDERER of the machine's OpenGL, from a hidden probe window; empty when there is none.
// Needs the video subsystem.
std::string probe_gl_renderer();

struct renderer_choice {
    renderer_kind kind;
    std::string why;  // for the log line
};

// WINGLE_RENDERER=software|accelerated decides when set; then a machine without a GPU device
// gets the software renderer; otherwise the probe decides.
renderer_choice choose_renderer();

}  // namespace wingle

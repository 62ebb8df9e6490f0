/*
 * Chooses SDL's accelerated or software renderer by asking the cheapest question first: the
 * environment variable, then the device files, and last a throwaway OpenGL window whose renderer
 * name is matched against CPU rasterisers. No device or no name means software. The answer carries
 * its reason as text.
 */
#include "platform/app/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace wingle {

bool is_software_gl(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    // Lowercasing lets "Software Rasterizer" match "software"; going through unsigned char keeps
    // bytes above 127 from reaching tolower as negative numbers, which is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast"}) {
        if (lower.find(soft) != std::string::npos) return true;
    }
    return false;
}

bool gpu_device_present(const std::string& dev) {
    std::error_code ec;
    if (std::filesystem::exists(dev + "/nvidiactl", ec)) return true;
    // With ec a missing dri directory gives an empty range, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dev + "/dri", ec)) {
        // A prefix test: "renderD128" passes, "card0" does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

std::string probe_gl_renderer() {
    SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string name;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using get_string = const unsigned char* (*)(unsigned);
        constexpr unsigned gl_renderer = 0x1F01;
        if (auto fn = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"))) {
            // The string belongs to the driver, so it is copied while the context still exists.
            if (const unsigned char* s = fn(gl_renderer)) name = reinterpret_cast<const char*>(s);
        }
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}

renderer_choice choose_renderer() {
    if (const char* env = std::getenv("WINGLE_RENDERER")) {
        // Any other value falls through to detection.
        const std::string v = env;
        if (v == "software") return {renderer_kind::software, "WINGLE_RENDERER=software"};
        if (v == "accelerated") return {renderer_kind::accelerated, "WINGLE_RENDERER=accelerated"};
    }
    if (!gpu_device_present()) return {renderer_kind::software, "no GPU device in /dev"};
    const std::string gl = probe_gl_renderer();
    if (gl.empty()) return {renderer_kind::software, "no OpenGL"};
    if (is_software_gl(gl))
        return {renderer_kind::software, "OpenGL is " + gl + ", a software rasteriser"};
    return {renderer_kind::accelerated, "OpenGL is " + gl};
}

}  // namespace wingle

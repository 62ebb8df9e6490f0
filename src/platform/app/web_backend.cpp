#include "platform/app/web_backend.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/app/app.h"
#include "platform/app/sdl_screen_reader.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/files.h"
#include "platform/device/png.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_system.h"

namespace wingle {
namespace {

constexpr int start_width = 1280, start_height = 720;
// A frame that took longer (a stall, a tab coming back) counts as this long.
constexpr float longest_frame = 0.1f;
// A software WebGL fills a 2402x1081 phone canvas at a few frames a second when the machine is
// busy; the pixels of a 1280x720 window it fills at 60.
constexpr double software_backing_pixels = 1280.0 * 720.0;
// A median frame over this means the graphics cannot keep up (a 60 Hz display gives 16.7 ms).
constexpr float frame_budget = 0.021f, watch_window = 3.0f, watch_settle = 3.0f;

WebBackend* current = nullptr;

// SDL keeps from the browser every key it sees. Keys with Ctrl, Alt or Meta held and the function
// keys stay the browser's (reload, zoom, full screen, developer tools): they never reach SDL.
EM_JS(void, keep_browser_keys_from_sdl, (), {
    var browsers = function(e) {
        var function_key = e.key.length > 1 && e.key[0] == 'F' && !isNaN(e.key.substring(1));
        if (e.ctrlKey || e.altKey || e.metaKey || function_key) e.stopImmediatePropagation();
    };
    window.addEventListener('keydown', browsers, true);
    window.addEventListener('keyup', browsers, true);
    window.addEventListener('keypress', browsers, true);
});

// The name of a WebGL that rasterises on the CPU, into `out`; 0 where WebGL runs on a GPU. The
// browser tells by its renderer's name (SwiftShader, llvmpipe, softpipe, "Software ...") or by
// refusing a context that would have a major performance caveat. A throw-away canvas, before
// SDL's own context, so the backing store is sized right from the first frame.
EM_JS(int, software_webgl, (char* out, int size), {
    var canvas = document.createElement('canvas');
    var gl = null;
    try {
        gl = canvas.getContext('webgl', {failIfMajorPerformanceCaveat : true});
    } catch (e) {
    }
    var name = "";
    if (!gl) {
        name = 'a major performance caveat';
    } else {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        var renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        var cpu = new RegExp("swiftshader|llvmpipe|softpipe|software", "i");
        if (cpu.test(renderer)) name = renderer;
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
    }
    if (!name) return 0;
    stringToUTF8(name, out, size);
    return 1;
});

// The most pixels the canvas's backing store may hold from now on (web_pixel_ratio.js), applied
// by SDL's own resize handling after this frame.
EM_JS(void, limit_backing_store, (double pixels), {
    Module['wingleBackingLimit'] = pixels;
    setTimeout(
        function() { window.dispatchEvent(new Event('resize')); }, 0);
});

// A named argument: EM_ASM's $0 is not an identifier the warnings accept.
EM_JS(void, show_folder_in_use, (const char* line), {
    if (Module['onFolderInUse']) Module['onFolderInUse'](UTF8ToString(line));
});

}  // namespace

std::unique_ptr<Backend> make_window_backend(Engine& engine, const Options&) {
    return WebBackend::open(engine, App::asset_dir());
}

// A message box would be the browser's alert, which stops the page; the page shows a sentence of
// its own about tabs instead (Module.onFolderInUse), and the game does not start.
void tell_folder_in_use(const std::string&, const std::string& line) {
    show_folder_in_use(line.c_str());
}

std::unique_ptr<WebBackend> WebBackend::open(Engine& engine, const std::string& asset_dir) {
    // One finger is one press: no mouse events made up from touches, nor touches from the mouse
    // (the pointer feed takes the first finger and leaves any other out).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    keep_browser_keys_from_sdl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning(std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    // A 2D renderer needs no depth buffer: WebGL then keeps one surface fewer at full size.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    char software[256] = {};
    const bool capped = software_webgl(software, sizeof software) != 0;
    if (capped) limit_backing_store(software_backing_pixels);
    SDL_Window* w = SDL_CreateWindow(engine.device().app().product_name.c_str(), 0, 0, start_width,
                                     start_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        Log::warning(std::string("cannot draw on the page: ") + SDL_GetError());
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(r, &pw, &ph);
    Log::info(std::string("renderer: ") + info.name + ", " + std::to_string(pw) + "x" +
              std::to_string(ph) + " pixels" +
              (capped ? std::string(" (WebGL on the CPU, ") + software +
                            ": the canvas holds at most as many pixels as 1280x720)"
                      : std::string()));
    auto audio = std::make_unique<SdlAudio>(asset_dir + "/sounds");
    audio->start();
    engine.audio().set_backend(std::move(audio));
    engine.device().set_screen_reader(std::make_unique<SdlScreenReader>(r));
    auto backend = std::unique_ptr<WebBackend>(new WebBackend(engine, w, r, asset_dir));
    current = backend.get();
    EM_ASM({
        document.addEventListener(
            'visibilitychange', function() {
                Module._wingle_page_hidden(document.visibilityState == 'hidden' ? 1 : 0);
            });
        window.addEventListener(
            'pagehide', function() { Module._wingle_page_hidden(1); });
        window.addEventListener(
            'pageshow', function() {
                Module._wingle_page_hidden(document.visibilityState == 'hidden' ? 1 : 0);
            });
    });
    return backend;
}

WebBackend::WebBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer,
                       const std::string& asset_dir)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      drawer_(std::make_unique<SdlRenderer>(renderer, asset_dir, SDL_GetWindowPixelFormat(window))),
      watchdog_(frame_budget, watch_window, watch_settle),
      last_(clock::now()) {
    controls_.start();
}

WebBackend::~WebBackend() {
    current = nullptr;
    engine_.device().set_screen_reader(std::make_unique<BlankScreenReader>(1920, 1080));
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WebBackend::page_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // The page may never run another frame (a phone drops background tabs without warning), so
    // this happens now, not at the next frame.
    engine_.audio().backend().pause_all(hidden);
    if (hidden) engine_.prefs().flush_and_sync();
    engine_.report_app_change(hidden ? app_change::background : app_change::foreground);
    last_ = clock::now();
    Log::debug(hidden ? "paused: the page is hidden" : "resumed");
}

void WebBackend::update_view(Engine& engine) {
    const ScreenLayout l = drawer_->layout();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pointer_.set_view(l, {static_cast<float>(w), static_cast<float>(h)});
    engine.ui().set_canvas_size(l.canvas);
}

bool WebBackend::begin_frame(Engine& engine) {
    update_view(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_view(engine);
            continue;
        }
        if (e.type != SDL_QUIT && !controls_.handle(e, engine.controls()))
            pointer_.handle(e, engine.pointer(), engine.ui());
    }
    const auto now = clock::now();
    frame_seconds_ =
        std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, longest_frame);
    last_ = now;
    if (watchdog_.over_budget(frame_seconds_)) step_down();
    return true;
}

void WebBackend::step_down() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const double pixels = std::max(static_cast<double>(pw) * ph / 2, software_backing_pixels / 4);
    if (pixels >= static_cast<double>(pw) * ph) return;
    limit_backing_store(pixels);
    Log::info("frames too slow for " + std::to_string(pw) + "x" + std::to_string(ph) +
              " pixels: the canvas holds half as many from now on");
}

void WebBackend::render(Engine& engine) {
    drawer_->draw(engine);
}

void WebBackend::end_frame(Engine&) {
    SDL_RenderPresent(renderer_);
    if (!shown_first_frame_) {
        shown_first_frame_ = true;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

bool WebBackend::save_screenshot(Engine& engine, const std::string& path) {
    std::string problem;
    const auto png = encode_png(engine.device().screen().read(), &problem);
    if (png.empty()) {
        Log::warning("screenshot " + path + ": " + problem);
        return false;
    }
    return files::write_all_bytes(path, png);
}

}  // namespace wingle

extern "C" EMSCRIPTEN_KEEPALIVE void wingle_page_hidden(int hidden) {
    if (wingle::current) wingle::current->page_hidden(hidden != 0);
}

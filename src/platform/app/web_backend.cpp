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
              std::to_string(ph) + " pixels");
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
    return true;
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

/*
 * Opens the game's window with its renderer and sound, and carries each frame from input to the
 * screen. Opening hands window, renderer and raster cache to one backend object, while the engine
 * gets the sound and the screen reader. A frame begins by draining SDL's events and measuring the
 * time step, is then drawn, and ends with the present and a wait that keeps the pace. Window and
 * app events only set flags; the pause they add up to is acted on once the queue is empty.
 */
#include "platform/app/sdl_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/app/app.h"
#include "platform/app/identity.h"
#include "platform/app/prompt_wakeups.h"
#include "platform/app/renderer_choice.h"
#include "platform/app/sdl_screen_reader.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/svg_limits.h"
#include "platform/ui/ui_system.h"

namespace wingle {
namespace {

constexpr int start_width = 1280, start_height = 720;
// A frame that took longer (a stall, a debugger) counts as this long, so the ball never leaps.
constexpr float longest_frame = 0.1f;

// The icon is art like any other: checked as the game's pictures are before it is rasterised.
void set_icon(SDL_Window* w, const std::string& asset_dir) {
    if (identity().icon.empty()) return;
    const std::string path = asset_dir + "/" + identity().icon;
    std::string problem;
    const auto bytes = read_svg_within_limits(path, problem);
    if (!bytes) {
        Log::warning("window icon " + identity().icon + " " + problem + "; the window has none");
        return;
    }
    // The stream reads straight from bytes, which therefore has to live until the close below; the
    // SVG loader leaves the stream open.
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
        if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(w, s);
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
}

}  // namespace

// As a strong definition this one wins at link time over the weak one that returns null and so
// makes every run headless.
std::unique_ptr<Backend> make_window_backend(Engine& engine, const Options&) {
    return SdlBackend::open(engine, App::asset_dir());
}

// Blocks until the player closes the box; with no parent given, no window needs to exist.
void tell_folder_in_use(const std::string& product, const std::string& line) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, product.c_str(), line.c_str(), nullptr);
}

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const std::string& asset_dir) {
    // Touches are read as touches; no made-up touches from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The rasters of the last launch's first frame are read on a thread while the window opens.
    const std::string& cache_dir = engine.device().app().cache_dir;
    auto disk = std::make_unique<RasterCache>(cache_dir.empty() ? "" : cache_dir + "/rasters");
    disk->read_ahead();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning(std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    const renderer_choice choice = choose_renderer();
    // SDL's software renderer draws into the window's surface, which SDL may itself put on screen
    // through a GPU driver. The hint turns that off, and has to be set before that surface is
    // made.
    if (choice.kind == renderer_kind::software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string& product = engine.device().app().product_name;
    const std::string& title = product.empty() ? identity().name : product;
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, start_width,
                         start_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // From here on a failure gives back what was already taken, newest first, before returning
    // null.
    if (!w) {
        Log::warning(std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 480, 270);
    SDL_Renderer* r = nullptr;
    if (choice.kind == renderer_kind::accelerated)
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached by choice or because the accelerated renderer could not be made, so r is null below
    // only when the software one failed too.
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::warning(std::string("no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // SDL's software renderer may say vsync, but only the accelerated ones wait for the display.
    const bool vsync =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    Log::info(std::string("renderer: ") + info.name +
              (vsync ? " with vsync" : " with a frame cap") + " (" + choice.why + ")");
    // This thread draws and paces the frames; a late wake-up is a late frame.
    Log::debug(ask_for_prompt_wakeups());
    auto audio = std::make_unique<SdlAudio>(asset_dir + "/sounds");
    // Taken before the move empties audio. The engine owns the object from then on; this pointer
    // only serves to start it later.
    SdlAudio* sound = audio.get();
    engine.audio().set_backend(std::move(audio));
    engine.device().set_screen_reader(std::make_unique<SdlScreenReader>(r));
    // The constructor is private, so std::make_unique could not call it.
    auto backend =
        std::unique_ptr<SdlBackend>(new SdlBackend(w, r, asset_dir, std::move(disk), vsync));
    backend->device_ = &engine.device();
    backend->sound_ = sound;
    return backend;
}

// Takes over the window and the renderer, which the destructor destroys, and passes the raster
// cache on to the drawer.
SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const std::string& asset_dir,
                       std::unique_ptr<RasterCache> disk, bool vsync)
    : window_(window),
      renderer_(renderer),
      asset_dir_(asset_dir),
      drawer_(std::make_unique<SdlRenderer>(renderer, asset_dir, SDL_GetWindowPixelFormat(window),
                                            std::move(disk))),
      vsync_(vsync) {
    SDL_DisplayMode mode{};
    int hz = 60;
    // A failed display lookup gives a negative index, so the first display is asked instead. A
    // rate of 0, SDL's value for unknown, or anything else below 30 leaves hz at 60.
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 &&
        mode.refresh_rate >= 30)
        hz = mode.refresh_rate;
    // At 60 Hz a period is about 16.67 ms, at 144 Hz about 6.94 ms.
    period_ = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / hz));
    next_ = last_ = clock::now();
}

SdlBackend::~SdlBackend() {
    // The engine outlives the window; its screen reader must not outlive the renderer.
    if (device_) device_->set_screen_reader(std::make_unique<BlankScreenReader>(1920, 1080));
    // The drawer uses the renderer, so it goes first; left to the member's own destruction it
    // would go after this body, with the renderer already destroyed.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives the pointer feed and the UI the same layout, so that a click lands on what was drawn
// there. The window's size is passed in SDL's points, as mouse positions are.
void SdlBackend::update_view(Engine& engine) {
    const ScreenLayout l = drawer_->layout();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pointer_.set_view(l, {static_cast<float>(w), static_cast<float>(h)});
    engine.ui().set_canvas_size(l.canvas);
}

// Minimised and focused are kept apart because either can pause the game: a window restored
// without focus stays paused until the focus comes too.
void SdlBackend::handle_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        default:
            break;
    }
}

bool SdlBackend::begin_frame(Engine& engine) {
    if (++frames_begun_ == 2) start_the_rest();
    update_view(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                handle_window_event(e.window);
                // Pointer events still in the queue may belong to the new size, so the view is
                // refreshed before they are read.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_view(engine);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                minimised_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                minimised_ = false;
                break;
            default:
                // Controls are asked first; the pointer sees only what they did not take.
                if (!controls_.handle(e, engine.controls()))
                    pointer_.handle(e, engine.pointer(), engine.ui());
                break;
        }
    }
    // Looked at after the whole queue, so losing and regaining focus within one frame causes no
    // pause.
    const bool now_paused = paused();
    if (now_paused != was_paused_) {
        was_paused_ = now_paused;
        engine.audio().backend().pause_all(now_paused);
        engine.report_app_change(now_paused ? app_change::background : app_change::foreground);
        Log::debug(now_paused ? "paused: the window is in the background" : "resumed");
        // Both times restart, so the time away neither counts as a long frame nor leaves pace()
        // with a backlog.
        if (!now_paused) next_ = last_ = clock::now();
    }
    const auto now = clock::now();
    // After a gap of 250 ms this gives 0.1, and last_ still moves to now, so the other 150 ms are
    // dropped, not made up later.
    frame_seconds_ =
        std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, longest_frame);
    last_ = now;
    return true;
}

// What the first frame does not need waits until it is on screen: the sound (SDL_mixer's
// libraries and the device are the slowest part), the game controllers and the window's icon.
void SdlBackend::start_the_rest() {
    if (sound_) sound_->start();
    sound_ = nullptr;
    controls_.start();
    set_icon(window_, asset_dir_);
}

// Raising alone may leave a minimised or hidden window out of sight, so it is restored or shown
// first. The pause ends only when the resulting events pass through begin_frame.
void SdlBackend::come_forward() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlBackend::wait_while_paused() {
    // Sleeps in the event queue; a second at most, so saved progress still gets synced.
    SDL_WaitEventTimeout(nullptr, 1000);
}

void SdlBackend::render(Engine& engine) {
    const auto start = clock::now();
    drawer_->draw(engine);
    draw_ms_ = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    // Turns a running total into this frame's share: with 9 seen before and 12 now, it returns 3
    // and remembers 12.
    auto count = [](int now, int& seen) {
        const int made = now - seen;
        seen = now;
        return made;
    };
    new_rasters_ = count(drawer_->textures().rasters_made(), rasters_);
    new_rasters_read_ = count(drawer_->textures().rasters_read(), rasters_read_);
    new_texts_ = count(drawer_->texts().texts_made(), texts_);
    commands_drawn_ = drawer_->frame_cache().drawn();
}

void SdlBackend::end_frame(Engine&) {
    const auto start = clock::now();
    SDL_RenderPresent(renderer_);
    // Measured before pace() sleeps, so the time includes a wait for vsync but not the cap's.
    present_ms_ = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    pace();
}

std::string SdlBackend::frame_report() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "drawing %.1f ms (%zu commands, %d pictures rasterised, %d read from the cache, "
                  "%d texts made), present %.1f ms (a renderer may run the queued drawing there)",
                  draw_ms_, commands_drawn_, new_rasters_, new_rasters_read_, new_texts_,
                  present_ms_);
    return line;
}

void SdlBackend::pace() {
    // With vsync the present already waited; the cap, a little shorter than a refresh, only
    // bites when vsync does not (a software renderer, a driver that ignores it).
    const auto cap = vsync_ ? period_ * 9 / 10 : period_;
    // The target moves by a fixed step, not from now, so a frame that wakes late is followed by a
    // shorter wait. At 60 Hz the step is about 15 ms with vsync and 16.67 ms without. A target
    // missed by 10 ms is caught up over the next frames; one missed by 40 ms, more than a period,
    // restarts at now, so no burst of unpaced frames follows.
    next_ += cap;
    const auto now = clock::now();
    if (next_ > now)
        std::this_thread::sleep_until(next_);
    else if (now - next_ > period_)
        next_ = now;
}

bool SdlBackend::save_screenshot(Engine&, const std::string& path) {
    return save_renderer_png(renderer_, path);
}

bool save_renderer_png(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        // The window has no transparency; keep the PNG opaque whatever the read gave.
        auto* px = static_cast<uint32_t*>(s->pixels);
        // Rows of 32-bit pixels need no padding, so one run over w * h covers the picture; the
        // mask sets the alpha byte of ARGB8888.
        for (int i = 0; i < w * h; ++i) px[i] |= 0xff000000u;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    // Both a failed read and a failed save end up here, and the surface is freed either way.
    if (!ok) Log::warning("screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace wingle

// Google Benchmark runs of the game's own work, headless (logic and physics, no drawing): a
// frame of a normal run with a player, the build of every scene of the scene list, and the load
// of every challenge course.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "autoplay/autoplay.h"
#include "counting_hooks.h"
#include "flow/ui_wingle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "run/player_script.h"
#include "scenes/course_loader.h"
#include "state/global_value.h"

namespace wingle::bench {
namespace {

constexpr float frame_time = 1.0f / 60.0f;
constexpr const char* empty_scene = "bench: nothing";

// The game as the headless binary sets it up, with a scene that holds nothing so that a scene's
// build can be timed apart from the removal of the one before.
struct Game {
    Engine engine;
    Game() {
        Global_Value::reset();
        engine.random().seed(1);
        set_up_game(engine, WINGLE_BUILD_ASSET_DIR);
        engine.scene_list().add({empty_scene, [](Engine&) {}});
    }
};

std::vector<std::string> scene_names() {
    Game g;
    std::vector<std::string> names = g.engine.scene_list().names();
    names.pop_back();  // the empty one
    return names;
}

void BM_SceneBuild(benchmark::State& state, const std::string& scene) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        g.engine.load_scene_now(empty_scene);
        state.ResumeTiming();
        g.engine.load_scene_now(scene);
    }
    state.counters["objects"] = static_cast<double>(g.engine.object_count());
}

void BM_CourseLoad(benchmark::State& state, const std::string& path) {
    std::string problem;
    size_t things = 0;
    for (auto _ : state) {
        auto course = courses::load_course(path, problem);
        if (!course) {
            state.SkipWithError(problem.c_str());
            return;
        }
        things = course->hoops.size() + course->obstacles.size() + course->borders.size();
        benchmark::DoNotOptimize(course);
    }
    state.counters["objects"] = static_cast<double>(things);
}

// One frame of a normal run with the built-in player (as --autoplay has it), tapping, losing and
// continuing as it goes; the run is five seconds in before the timing starts.
void BM_NormalRunFrame(benchmark::State& state) {
    Game g;
    Global_Value::Play_mode = 0;
    g.engine.load_scene_now("0_");
    Autoplay& player = Autoplay::join(g.engine);
    for (int i = 0; i < 300; ++i) g.engine.frame(frame_time);
    auto flying = [] {
        Player_Script* ball = Player_Script::Instance.get_or_null();
        return ball && ball->_Start_Playing;
    };
    // Counted around each frame, so that what the benchmark's own loop asks for is left out.
    long allocations = 0, files = 0;
    // Frames of flight alone, neither the end of a run nor its result panel and continue.
    long flight_frames = 0, flight_allocations = 0;
    for (auto _ : state) {
        const bool was_flying = flying();
        const long before = allocation_count(), files_before = file_operation_count();
        g.engine.frame(frame_time);
        const long made = allocation_count() - before;
        allocations += made;
        files += file_operation_count() - files_before;
        if (was_flying && flying()) {
            ++flight_frames;
            flight_allocations += made;
        }
    }
    state.SetItemsProcessed(state.iterations());
    // What a steady frame should not do at all: ask for heap memory or touch a file.
    const auto frames = static_cast<double>(state.iterations());
    if (counting()) {
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["allocs_per_flight_frame"] =
            static_cast<double>(flight_allocations) / std::max(1.0, double(flight_frames));
        state.counters["flight_frames"] = static_cast<double>(flight_frames);
        state.counters["file_ops_per_frame"] = static_cast<double>(files) / frames;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frame_time, benchmark::Counter::kIsRate);
    state.counters["taps"] = player.taps();
    if (auto* ui = UI_Wingle_Controller::Instance.get_or_null())
        state.counters["score"] = ui->score();
}
BENCHMARK(BM_NormalRunFrame);

void register_all() {
    for (const std::string& name : scene_names()) {
        benchmark::RegisterBenchmark(("BM_SceneBuild/" + name).c_str(), BM_SceneBuild, name)
            ->Unit(benchmark::kMicrosecond);
    }
    const std::filesystem::path dir = std::filesystem::path(WINGLE_BUILD_ASSET_DIR) / "courses";
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() == ".tmj") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        benchmark::RegisterBenchmark(("BM_CourseLoad/" + f.stem().string()).c_str(), BM_CourseLoad,
                                     f.string())
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace
}  // namespace wingle::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    wingle::bench::register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

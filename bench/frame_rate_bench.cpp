// Frame time of the desktop game on Mesa's software renderer with the rescue run on screen: the
// median and the 95th percentile of 600 frames (engine frame, drawing, showing it, and the GPU
// finishing it), with the renderer on two threads as on a two-core machine (LP_NUM_THREADS=2
// unless set). The size is a phone's screen, 540 x 960 unless `--size=WIDTHxHEIGHT` says
// otherwise (1080x1920 is a phone's native resolution).
//
// Side by side in one run, each as a ratio to an empty frame (clear and show) and to a frame
// of the same triangles drawn plain (one colour, no light, no UI, no anti-aliasing): the game
// as it draws (the edge-smoothing pass only up to EdgeSmoothingPass::kMaxFramePixels), with the
// pass at any size, without it, through an offscreen target, multisampled, and the plain look
// of before (no bevels, swell, shadows or anti-aliasing). Each row also gives the processor
// time of all threads per frame, which a busy machine disturbs less than the wall time.
// Needs a display large enough for the size (run it under
// `xvfb-run -a -s "-screen 0 1280x2048x24"`); without one it says so and skips.
#include <benchmark/benchmark.h>

#ifdef BEAR_HAS_RENDER

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera/camera.h"
#include "render/desktop_front_end.h"
#include "render/gl_api.h"
#include "render/rescue_run_stage.h"  // tests/render, on the bench include path
#include "render/shader_program.h"
#include "render/shape_draw_collector.h"
#include "render/shape_meshes.h"

namespace {

constexpr int kFrames = 600;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
int frameWidth = 540, frameHeight = 960;

struct Row {
    std::string name;
    double median = 0, p95 = 0, cpu = 0;
};
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}
long triangles = 0;  // of the plain frame's last draw

// The same shapes the game draws this frame, as bare triangles in one colour each.
class PlainTriangles {
public:
    bool Init(std::string& error) {
        meshes_.Init();
        return program_.Build(R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() { gl_Position = uModelViewProjection * vec4(aPosition, 1.0); }
)",
                              R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)",
                              error);
    }
    void Draw(int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.19f, 0.3f, 0.47f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        const glm::mat4 view = glm::make_mat4(camera->worldToCameraMatrix().data());
        const glm::mat4 viewProjection = glm::make_mat4(camera->projectionMatrix().data()) * view;
        glEnable(GL_DEPTH_TEST);
        program_.Use();
        triangles = 0;
        for (const render::ShapeDraw& d : shapes_.Collect(view, 0.f)) {
            program_.Set("uModelViewProjection", viewProjection * d.model);
            program_.Set("uColor", d.color);
            const render::GpuMesh& mesh = meshes_.For(d);
            mesh.Draw();
            triangles += mesh.triangles();
        }
    }

private:
    render::ShaderProgram program_;
    render::ShapeMeshes meshes_;
    render::ShapeDrawCollector shapes_;
};

// All threads' processor time: the work a frame is, apart from waits for a busy machine.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

enum class Kind { Empty, PlainTriangles, Game };

struct Case {
    const char* name;
    Kind kind;
    bool plainLook;
    bool drawToWindow;
    render::AntiAliasing antiAliasing;
    long edgeSmoothingMaxPixels;
};
constexpr long kDefaultSmoothing = render::EdgeSmoothingPass::kMaxFramePixels, kAlwaysSmoothing = 1L << 40;
const Case kCases[] = {
    {"empty frame (clear, show)", Kind::Empty, false, true, render::AntiAliasing::None, 0},
    {"plain triangles", Kind::PlainTriangles, false, true, render::AntiAliasing::None, 0},
    {"game, into the window", Kind::Game, false, true, render::AntiAliasing::EdgeSmoothing, kDefaultSmoothing},
    {"game, edges smoothed at any size", Kind::Game, false, true, render::AntiAliasing::EdgeSmoothing,
     kAlwaysSmoothing},
    {"game, no anti-aliasing", Kind::Game, false, true, render::AntiAliasing::None, 0},
    {"game, offscreen + copy", Kind::Game, false, false, render::AntiAliasing::EdgeSmoothing, kDefaultSmoothing},
    {"game, multisampled", Kind::Game, false, true, render::AntiAliasing::Multisample, 0},
    {"plain look of before", Kind::Game, true, true, render::AntiAliasing::None, 0},
};

void BM_Frame(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x2048x24\"");
        return;
    }
    render::FrontEndOptions options;
    options.plainLook = c.plainLook;
    options.drawToWindow = c.drawToWindow;
    options.antiAliasing = c.antiAliasing;
    options.edgeSmoothingMaxPixels = c.edgeSmoothingMaxPixels;
    state.SetLabel(c.name);
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine::Engine engine(std::move(config));
        render::DesktopFrontEnd frontEnd;
        std::string error;
        // A display server busy with other clients now and then refuses a connection: a few
        // tries, so one refusal does not leave a row out.
        bool open = false;
        for (int attempt = 0; attempt < 5 && !open; ++attempt) {
            open = frontEnd.Open("Bear Rescue bench", frameWidth, frameHeight, options, error);
            if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!open) {
            state.SkipWithError(error.c_str());
            return;
        }
        PlainTriangles plain;
        if (c.kind == Kind::PlainTriangles && !plain.Init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<puzzle::LevelData> levels = render_testing::PlayedLevels();
        if (!render_testing::MoveChunksToTheSolution(levels.front())) {
            state.SkipWithError("the first level has no solution");
            return;
        }
        render_testing::InstallGameScene(engine, std::move(levels));
        auto frame = [&] {
            frontEnd.PumpEvents();
            engine.RunFrame();
            if (c.kind == Kind::Game) {
                frontEnd.Render();
            } else if (c.kind == Kind::PlainTriangles) {
                plain.Draw(frameWidth, frameHeight);
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, frameWidth, frameHeight);
                glClearColor(0.19f, 0.3f, 0.47f, 1.f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            frontEnd.Present();
            glFinish();
        };
        if (!render_testing::StartRescueRun([&](int n) { for (int i = 0; i < n; ++i) frame(); })) {
            state.SkipWithError("the game scene has no start button");
            return;
        }
        state.ResumeTiming();

        std::vector<double> ms, cpu;
        ms.reserve(kFrames);
        cpu.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double cpu0 = ProcessCpuMs();
            frame();
            cpu.push_back(ProcessCpuMs() - cpu0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_ms"] = cpu[cpu.size() / 2];
        const double median = ms[ms.size() / 2], p95 = ms[ms.size() * 95 / 100];
        state.counters["median_ms"] = median;
        state.counters["p95_ms"] = p95;
        state.counters["max_ms"] = ms.back();
        state.counters["p95_holds_60fps"] = p95 <= kFrameBudgetMs ? 1 : 0;
        Rows().push_back({c.name, median, p95, cpu[cpu.size() / 2]});
    }
}
BENCHMARK(BM_Frame)->DenseRange(0, static_cast<int>(std::size(kCases)) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

const Row* Find(const char* name) {
    for (const Row& r : Rows())
        if (r.name == name) return &r;
    return nullptr;
}

void PrintRatios() {
    const Row* empty = Find(kCases[0].name);
    const Row* plain = Find(kCases[1].name);
    if (Rows().empty()) return;
    std::printf("\nframe at %d x %d%*s %9s %9s %9s %9s %9s %9s\n", frameWidth, frameHeight, 26, "", "median ms",
                "p95 ms", "x empty", "x plain", "cpu ms", "cpu x pl");
    for (const Row& r : Rows())
        std::printf("%-44s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", r.name.c_str(), r.median, r.p95,
                    empty ? r.median / empty->median : 0.0, plain ? r.median / plain->median : 0.0, r.cpu,
                    plain ? r.cpu / plain->cpu : 0.0);
    std::printf("(median ratios to the empty frame and to %ld plain triangles; the 60 fps budget is %.1f ms)\n",
                triangles, kFrameBudgetMs);
}

// --size=WIDTHxHEIGHT, taken out of the arguments before the benchmark library sees them.
bool TakeSize(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) != 0) continue;
        if (std::sscanf(argv[i] + 7, "%dx%d", &frameWidth, &frameHeight) != 2 || frameWidth < 16 || frameHeight < 16 ||
            frameWidth > 8192 || frameHeight > 8192) {
            std::fprintf(stderr, "frame_rate_bench: --size wants WIDTHxHEIGHT, such as 1080x1920, not %s\n",
                         argv[i] + 7);
            return false;
        }
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any GL context: Mesa reads it once, when the renderer starts.
    setenv("LP_NUM_THREADS", "2", 0);
    if (!TakeSize(argc, argv)) return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}

#else

namespace {
void BM_Frame(benchmark::State& state) {
    state.SkipWithError("built without the desktop front end: link frame_rate_bench with the render layer");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_Frame);
}  // namespace

BENCHMARK_MAIN();

#endif

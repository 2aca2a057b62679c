// Peak resident memory of the shipped programs, each run as a process of its own, as the
// operating system counts it when the process ends (its largest resident set): the headless
// game autoplaying 20 levels, the game in a window at a phone's 540 x 960 playing itself for a
// minute of game time (a scripted clock, so as fast as the renderer goes; Mesa's software
// renderer, two threads), and the level tool checking every shipped level.
// The window needs a display (run it under `xvfb-run -a -s "-screen 0 1280x1024x24"`);
// without one that row says so and skips.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/level_library.h"

#ifndef BEAR_GAME_PATH
#error "memory_bench runs the game and the level tool: bench/CMakeLists.txt passes their paths"
#endif

namespace {

namespace fs = std::filesystem;

// Runs `args` to its end with its output thrown away; the child's peak resident set in bytes,
// or -1 when it could not be run or failed.
long long PeakOfRun(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

void Report(benchmark::State& state, const std::vector<std::string>& args) {
    long long peak = 0;
    for (auto _ : state) {
        peak = PeakOfRun(args);
        if (peak < 0) {
            state.SkipWithError(("did not run to its end: " + args[0]).c_str());
            return;
        }
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

std::string DataFolder(const char* name) {
    const fs::path folder = fs::temp_directory_path() / ("bear-rescue-memory-bench-" + std::to_string(getpid())) / name;
    fs::remove_all(folder);
    return folder.string();
}

void Headless20Levels(benchmark::State& state) {
    Report(state, {BEAR_GAME_PATH, "--headless", "--autoplay", "--levels", "20", "--data-dir", DataFolder("headless")});
}
BENCHMARK(Headless20Levels)->Iterations(1)->Unit(benchmark::kMillisecond);

void WindowAutoplayMinute(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"");
        return;
    }
    const std::string folder = DataFolder("window");
    Report(state, {BEAR_GAME_PATH, "--window", "540x960", "--autoplay", "--seconds", "60", "--screenshot",
                   folder + ".png", "--data-dir", folder});
}
BENCHMARK(WindowAutoplayMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

void LevelToolCheck(benchmark::State& state) {
    std::vector<std::string> args{BEAR_LEVELS_TOOL_PATH, "check"};
    for (const std::string& file : content::LevelLibrary::FilesIn(content::LevelLibrary::DefaultFolder()))
        args.push_back(file);
    Report(state, args);
}
BENCHMARK(LevelToolCheck)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // As the frame-rate bench: the software renderer on two threads.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fs::temp_directory_path() / ("bear-rescue-memory-bench-" + std::to_string(getpid())));
    return 0;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "elf_needed.h"
#include "layer_map.h"

namespace {

using layer_testing::Layers;
using layer_testing::ReadLayers;
using layer_testing::Split;

// What a program links, directly or through others, that is not a layer standing on the
// standard library alone: one whose every dependency is such a layer.
std::vector<std::string> LinksBeyondTheStandAloneLayers(const Layers& layers, const std::string& links) {
    std::set<std::string> standAlone;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [layer, deps] : layers.dependsOn)
            if (!standAlone.count(layer) &&
                std::all_of(deps.begin(), deps.end(), [&](const std::string& dep) { return standAlone.count(dep) > 0; }))
                grew = standAlone.insert(layer).second;
    }
    std::vector<std::string> beyond;
    for (const std::string& link : Split(links, ','))
        if (!standAlone.count(link)) beyond.push_back(link);
    std::sort(beyond.begin(), beyond.end());
    return beyond;
}

// The level tool's checks, solves and levels made need no scene, so it builds without the
// engine and everything the engine brings; its scene commands run in a program of their own.
TEST(LayerLinksTest, TheLevelToolLinksThePuzzleModelAndNothingThatReachesTheEngine) {
#ifndef BEAR_LEVEL_TOOL_LINKS
    GTEST_SKIP() << "this configuration builds no level tool";
#else
    const Layers layers = ReadLayers(BEAR_LAYER_MAP);
    const std::vector<std::string> links = Split(BEAR_LEVEL_TOOL_LINKS, ',');
    EXPECT_NE(std::find(links.begin(), links.end(), "puzzle"), links.end()) << BEAR_LEVEL_TOOL_LINKS;
    EXPECT_EQ(LinksBeyondTheStandAloneLayers(layers, BEAR_LEVEL_TOOL_LINKS), std::vector<std::string>{})
        << "bear-rescue-levels links: " << BEAR_LEVEL_TOOL_LINKS;
#endif
}

// The desktop's own libraries: HTTP, video and the debug information reader, and the layer that
// brings them.
bool IsADesktopPlatformLibrary(std::string link) {
    std::transform(link.begin(), link.end(), link.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* library : {"curl", "ffmpeg", "libav", "avcodec", "avformat", "swscale", "libdw", "elfutils",
                                "desktop_platform", "bear_video_ffmpeg"})
        if (link.find(library) != std::string::npos) return true;
    return false;
}

// "program: library, ..." for every test program that links one of the desktop's libraries but
// does not install the desktop's platform; empty when each stays on the engine's interfaces.
std::string ProgramsOnTheDesktopsLibraries(const std::string& programLinks, const std::vector<std::string>& installers) {
    std::string found;
    for (const std::string& entry : Split(programLinks, '|')) {
        const size_t at = entry.find('@');
        if (at == std::string::npos) continue;
        const std::string program = entry.substr(0, at);
        if (std::find(installers.begin(), installers.end(), program) != installers.end()) continue;
        std::string libraries;
        for (const std::string& link : Split(entry.substr(at + 1), ','))
            if (IsADesktopPlatformLibrary(link)) libraries += (libraries.empty() ? "" : ", ") + link;
        if (!libraries.empty()) found += program + ": " + libraries + "\n";
    }
    return found;
}

// The engine takes HTTP, video and stack names from the platform a program installs, so the
// test programs of the layers under the front ends link none of curl, FFmpeg or libdw; only
// those that exercise the real ones install the desktop's platform.
TEST(LayerLinksTest, OnlyTheTestsOfTheRealHttpVideoAndSymbolizerLinkTheDesktopsLibraries) {
#ifndef BEAR_TEST_PROGRAM_LINKS
    GTEST_SKIP() << "this configuration builds no desktop platform";
#else
    const std::vector<std::string> installers = Split(BEAR_DESKTOP_PLATFORM_TEST_PROGRAMS, ',');
    const std::string links = BEAR_TEST_PROGRAM_LINKS;
    for (const char* program : {"engine_tests", "core_tests", "content_tests", "board_tests", "flow_tests"})
        EXPECT_NE(links.find(std::string(program) + "@"), std::string::npos) << program << " is not listed";
    EXPECT_EQ(ProgramsOnTheDesktopsLibraries(links, installers), "");
    for (const std::string& installer : installers)
        EXPECT_NE(links.find(installer + "@"), std::string::npos) << installer << " is not a test program";
#endif
}

// The desktop's heavy libraries are opened when first needed, so no program brings any of them
// at start: not the game, not its tools, not a test program, whether or not it installs the
// desktop's platform. Only the video module needs FFmpeg, as it is loaded on the first clip.
TEST(LayerLinksTest, NoProgramNeedsCurlFfmpegOrLibdwAtStartOnlyTheVideoModuleNeedsFfmpeg) {
#ifndef BEAR_PROGRAM_FILES
    GTEST_SKIP() << "this configuration builds no desktop platform";
#else
    std::string found;
    for (const std::string& entry : Split(BEAR_PROGRAM_FILES, '|')) {
        const std::string program = entry.substr(0, entry.find('@'));
        std::string error;
        const std::vector<std::string> needed = layer_testing::NeededLibraries(entry.substr(entry.find('@') + 1), error);
        ASSERT_EQ(error, "") << program;
        // Every program of this build is dynamic and names libc: an empty list is a misread.
        EXPECT_NE(std::find_if(needed.begin(), needed.end(),
                               [](const std::string& library) { return library.starts_with("libc.so"); }),
                  needed.end())
            << program;
        for (const std::string& library : needed)
            if (IsADesktopPlatformLibrary(library)) found += program + ": " + library + "\n";
    }
    EXPECT_EQ(found, "");
    EXPECT_NE(std::string(BEAR_PROGRAM_FILES).find("bear-rescue@"), std::string::npos) << "the game is listed";
    std::string error;
    const std::vector<std::string> module = layer_testing::NeededLibraries(BEAR_VIDEO_MODULE_FILE, error);
    EXPECT_EQ(error, "");
    EXPECT_NE(std::find_if(module.begin(), module.end(),
                           [](const std::string& library) { return library.starts_with("libavcodec.so"); }),
              module.end())
        << "the video module needs FFmpeg";
#endif
}

// A program that links one of them is named with it, unless it installs the desktop's platform.
TEST(LayerLinksTest, ATestProgramOnTheDesktopsLibrariesIsNamed) {
    const std::string links = "engine_tests@engine,base,SQLite::SQLite3|"
                              "core_tests@core,engine,/usr/lib/x86_64-linux-gnu/libdw.so|"
                              "vendor_tests@vendor,desktop_platform,CURL::libcurl|"
                              "render_tests@render,PkgConfig::FFMPEG|";
    EXPECT_EQ(ProgramsOnTheDesktopsLibraries(links, {"vendor_tests"}),
              "core_tests: /usr/lib/x86_64-linux-gnu/libdw.so\nrender_tests: PkgConfig::FFMPEG\n");
    EXPECT_EQ(ProgramsOnTheDesktopsLibraries(links, {"vendor_tests", "core_tests", "render_tests"}), "");
}

// With a small list of layers: a link to a layer on the engine, to the engine or to one of its
// libraries is named, and the puzzle model on its base is not.
TEST(LayerLinksTest, LinksThatReachTheEngineAreNamed) {
    const Layers layers = ReadLayers(
        "base@src/base@|puzzle@src/puzzle@base|engine@src/engine@base,SQLite::SQLite3|game@src/board@puzzle,engine|");
    EXPECT_EQ(LinksBeyondTheStandAloneLayers(layers, "puzzle,base"), std::vector<std::string>{});
    EXPECT_EQ(LinksBeyondTheStandAloneLayers(layers, "puzzle,base,game,engine,SQLite::SQLite3,/usr/lib/libcurl.so"),
              (std::vector<std::string>{"/usr/lib/libcurl.so", "SQLite::SQLite3", "engine", "game"}));
}

}  // namespace

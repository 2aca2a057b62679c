#include "desktop.h"

#ifdef BEAR_HAS_RENDER

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop_test_scene.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "render/desktop_front_end.h"
#include "render/desktop_game_loop.h"
#include "render/desktop_window.h"
#include "render/game_sound_library.h"
#include "render/sdl_audio_backend.h"

namespace {

std::unique_ptr<engine::PreferenceBackend> OpenPreferences(const GameOptions& options) {
    std::string folder = options.dataDir.empty() ? engine::Application::persistentDataPath() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::make_unique<engine::SqlitePreferenceBackend>((std::filesystem::path(folder) / "preferences.sqlite").string());
}

void InstallContent(engine::Engine& engine) {
    engine.scenes().SetBuildList({{"DesktopTest", [] { BuildDesktopTestScene(); }}});
}

}  // namespace

bool DesktopAvailable() { return render::DesktopWindow::DisplayReachable(); }

int RunDesktop(const GameOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    engine::EngineConfig config;
    config.preferences = OpenPreferences(options);
    // A screenshot is of game time, not wall time: a scripted clock makes it the same frame
    // on a slow software renderer as on a fast card.
    config.scriptedDelta = screenshot ? 1.0 / 60.0 : 0.0;
    engine::Engine engine(std::move(config));

    render::DesktopFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.Open("Bear Rescue", 540, 960, error)) {
        std::fprintf(stderr, "bear-rescue: %s\n", error.c_str());
        return 1;
    }
    auto audio = std::make_unique<render::SdlAudioBackend>();
    render::GameSoundLibrary::Register(engine.resources(), audio.get());
    engine.Service<engine::AudioSystem>().SetBackend(std::move(audio));

    InstallContent(engine);
    engine.Boot();

    render::DesktopRunSettings settings;
    settings.seconds = options.seconds;
    settings.screenshot = options.screenshot;
    settings.paced = !screenshot;
    render::DesktopGameLoop loop(engine, frontEnd);
    const int status = loop.Run(settings);
    // Closing the window is a normal way to leave: keep what the player has done.
    engine::PreferenceStore::Save();
    return status;
}

#else

#include <cstdio>

bool DesktopAvailable() { return false; }

int RunDesktop(const GameOptions&) {
    std::fputs("bear-rescue: built without the desktop front end; run with --headless\n", stderr);
    return 1;
}

#endif

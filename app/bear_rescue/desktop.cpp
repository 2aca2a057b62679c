#include "desktop.h"

#ifdef BEAR_HAS_RENDER

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "autoplay_player.h"
#include "content/device_services_content.h"
#include "content/game_scene_recipe.h"
#include "core/console/console_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "game_moves.h"
#include "game_preferences.h"
#include "game_scenes.h"
#include "headless_hint.h"
#include "level_progress_watch.h"
#include "render/desktop_front_end.h"
#include "render/desktop_game_loop.h"
#include "render/desktop_window.h"
#include "render/game_sound_library.h"
#include "render/sdl_audio_backend.h"

bool DesktopAvailable() { return render::DesktopWindow::DisplayReachable(); }

int RunDesktop(const GameOptions& options) {
    std::string error;
    auto store = GamePreferences::Open(options, error);
    if (!store) {
        std::cerr << "bear-rescue: " << error << '\n';
        return 1;
    }
    const bool screenshot = !options.screenshot.empty();
    engine::EngineConfig config;
    config.preferences = std::move(store);
    // A log a player can send us: next to the saved progress, bounded to a few megabytes.
    config.dataFolder = GamePreferences::FolderFor(options.dataDir);
    config.logFileMaxBytes = 1 << 20;
    config.logFilesKept = 2;
    // A screenshot is of game time, not wall time: a scripted clock makes it the same frame on
    // a slow software renderer as on a fast card.
    config.scriptedDelta = screenshot ? 1.0 / 60.0 : 0.0;
    engine::Engine engine(std::move(config));
    engine.time().SetTargetFrameRate(60);
    content::DeviceServicesContent::settings.showFPS = options.showFps;

    render::DesktopFrontEnd frontEnd;
    if (!frontEnd.Open("Bear Rescue", options.windowWidth, options.windowHeight, error)) {
        std::cerr << "bear-rescue: " << error << '\n' << HeadlessHint(options.program) << '\n';
        return 1;
    }
    auto audio = std::make_unique<render::SdlAudioBackend>();
    render::GameSoundLibrary::Register(engine.resources(), audio.get());
    engine.Service<engine::AudioSystem>().SetBackend(std::move(audio));

    const std::vector<puzzle::LevelData> levels = content::GameSceneRecipe::LevelsToPlay(GameScenes::LoadLevels(std::cerr));
    GameMoves moves;
    if (!moves.Load(options, levels, error)) {
        std::cerr << "bear-rescue: " << error << '\n';
        return 1;
    }
    std::optional<AutoplayPlayer> autoplay;
    if (options.autoplay || !moves.replay().empty())
        autoplay.emplace(levels, AutoplayPlayer::Planning::OffTheFrame, moves.replay());
    LevelProgressWatch progress;
    GameScenes::Install(engine, levels, GamePreferences::FolderFor(options.dataDir));
    // Before the start-up, so the console has the start-up's lines too.
    com::velmor::coreconsole::ConsoleOverlay::Create();
    moves.BeforeBoot(options);
    engine.Boot();

    render::DesktopRunSettings settings;
    settings.seconds = options.seconds;
    settings.screenshot = options.screenshot;
    settings.paced = !screenshot;
    if (autoplay) settings.beforeFrame = [&] { autoplay->BeforeFrame(); };
    settings.finished = [&] {
        progress.AfterFrame();
        return options.levels && progress.levelsWon() >= *options.levels;
    };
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

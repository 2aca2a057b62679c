#include "desktop.h"

#ifdef BEAR_HAS_RENDER

#include <iostream>
#include <memory>
#include <string>

#include "content/device_services_content.h"
#include "core/console/console_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "game_session.h"
#include "headless_hint.h"
#include "render/desktop_front_end.h"
#include "render/desktop_game_loop.h"
#include "render/desktop_window.h"
#include "render/game_sound_library.h"
#include "render/sdl_audio_backend.h"

bool DesktopAvailable() { return render::DesktopWindow::DisplayReachable(); }

int RunDesktop(const GameOptions& options, engine::Platform platform) {
    std::string error;
    const bool screenshot = !options.screenshot.empty();
    // A screenshot is of game time, not wall time: a scripted clock makes it the same frame on
    // a slow software renderer as on a fast card.
    GameSession::Settings sessionSettings;
    sessionSettings.scriptedDelta = screenshot ? 1.0 / 60.0 : 0.0;
    sessionSettings.platform = std::move(platform);
    auto session = GameSession::Open(options, sessionSettings, error);
    if (!session) {
        std::cerr << "bear-rescue: " << error << '\n';
        return 1;
    }
    engine::Engine& engine = session->engine();
    content::DeviceServicesContent::settings.showFPS = options.showFps;

    render::DesktopFrontEnd frontEnd;
    if (!frontEnd.Open("Bear Rescue", options.windowWidth, options.windowHeight, error)) {
        std::cerr << "bear-rescue: " << error << '\n' << HeadlessHint(options.program) << '\n';
        return 1;
    }
    auto audio = std::make_unique<render::SdlAudioBackend>();
    render::GameSoundLibrary::Register(engine.resources(), audio.get());
    engine.Service<engine::AudioSystem>().SetBackend(std::move(audio));
    // Before the start-up, so the console has the start-up's lines too.
    com::velmor::coreconsole::ConsoleOverlay::Create();
    if (!session->Begin(std::cerr, error)) {
        std::cerr << "bear-rescue: " << error << '\n';
        return 1;
    }

    render::DesktopRunSettings settings;
    settings.seconds = options.seconds;
    settings.screenshot = options.screenshot;
    settings.paced = !screenshot;
    settings.beforeFrame = [&] { session->BeforeFrame(); };
    settings.finished = [&] {
        session->AfterFrame();
        return session->finished();
    };
    render::DesktopGameLoop loop(engine, frontEnd);
    const int status = loop.Run(settings);
    // Closing the window is a normal way to leave: keep what the player has done.
    session->Save();
    return status;
}

#else

#include <cstdio>

bool DesktopAvailable() { return false; }

int RunDesktop(const GameOptions&, engine::Platform) {
    std::fputs("bear-rescue: built without the desktop front end; run with --headless\n", stderr);
    return 1;
}

#endif

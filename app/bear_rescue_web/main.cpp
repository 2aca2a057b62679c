// The game in a phone's browser: the same session as the desktop's, shown on the page's canvas.
// The page's address may carry the command line's options (?autoplay&levels=2&timeline).
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "core/console/console_overlay.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "game_options_parser.h"
#include "game_session.h"
#include "render/game_sound_library.h"
#include "timeline_recorder.h"
#include "web/openal_audio_backend.h"
#include "web/web_front_end.h"
#include "web/web_game_loop.h"
#include "web/web_paths.h"
#include "web/web_platform.h"

namespace {

// What runs after main returns, for as long as the page is open.
struct WebGame {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<web::WebFrontEnd> frontEnd;
    std::optional<TimelineRecorder> timeline;
    std::unique_ptr<web::WebGameLoop> loop;
};

void ShowPageMessage(const std::string& text) {
    EM_ASM({ if (Module.bearShowMessage) Module.bearShowMessage(UTF8ToString($0)); }, text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = GameOptionsParser::ParseAndWarn(args, error, std::cerr);
    if (!options) {
        std::cerr << "bear-rescue: " << base::TerminalSafe(error) << '\n';
        ShowPageMessage("The page's address holds options the game does not know: " + error);
        return 2;
    }
    options->program = "bear-rescue";
    // The shipped content is preloaded at a fixed place, whatever the page's folder.
    setenv("BEAR_CONTENT_DIR", web::kContentFolder, 0);
    // A player's progress is the page's storage; a demo still gets its throwaway folder, as on the desktop.
    engine::Application::SetPersistentDataPath(web::kDataFolder);

    static WebGame game;
    // The browser's console is where a page's log is read: it has the info lines too.
    GameSession::Settings settings;
    settings.stderrLevel = engine::LogType::Info;
    // The browser's storage is small and counted: a short log, one old copy.
    settings.logFileMaxBytes = 32 << 10;
    settings.logFilesKept = 1;
    settings.platform = web::WebPlatform();
    game.session = GameSession::Open(*options, settings, error);
    if (!game.session) {
        std::cerr << "bear-rescue: " << error << '\n';
        ShowPageMessage("The data folder cannot be used: " + error);
        return 1;
    }
    engine::Engine& engine = game.session->engine();
    game.frontEnd = std::make_unique<web::WebFrontEnd>(engine);
    if (!game.frontEnd->Open("#canvas", error)) {
        std::cerr << "bear-rescue: " << error << '\n';
        ShowPageMessage("The game cannot be drawn here: " + error);
        return 1;
    }
    auto audio = std::make_unique<web::OpenAlAudioBackend>();
    render::GameSoundLibrary::Register(engine.resources(), audio.get());
    engine.Service<engine::AudioSystem>().SetBackend(std::move(audio));
    com::velmor::coreconsole::ConsoleOverlay::Create();
    if (options->timeline) game.timeline.emplace(std::cout);
    if (!game.session->Begin(std::cerr, error)) {
        std::cerr << "bear-rescue: " << error << '\n';
        ShowPageMessage("The game cannot start: " + error);
        return 1;
    }
    if (game.timeline) game.timeline->AfterFrame();

    web::WebRunSettings run;
    run.beforeFrame = [] { game.session->BeforeFrame(); };
    run.finished = [] {
        if (game.timeline) game.timeline->AfterFrame();
        game.session->AfterFrame();
        return game.session->finished();
    };
    run.ended = [] {
        game.session->Save();
        std::cout << "bear-rescue: the run has ended" << std::endl;
    };
    game.loop = std::make_unique<web::WebGameLoop>(engine, *game.frontEnd, std::move(run));
    game.loop->Start();
    return 0;
}

#include "commands.h"

#ifdef BEAR_HAS_RENDER

#include <cstdlib>

#include "content/game_startup.h"
#include "content/level_library.h"
#include "engine/core/engine.h"
#include "puzzle/level_file_parser.h"
#include "engine/prefs/preference_store.h"
#include "render/desktop_front_end.h"
#include "render/desktop_game_loop.h"
#include "render/desktop_window.h"
#include "sdk/consent/gdpr_man.h"

namespace {
// Long enough for the splash to pass and the level's menu to settle, as a player first sees it.
constexpr double kShownAfterSeconds = 2.5;
constexpr int kWidth = 540, kHeight = 960;
}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: bear-rescue-levels render FILE OUT.png\n";
        return 2;
    }
    puzzle::LevelParseResult parsed = puzzle::LevelFileParser::ParseFile(args[0]);
    if (!parsed.ok()) {
        err << "render: " << parsed.error.Describe() << '\n';
        return 1;
    }
    // Mesa's software renderer draws the same picture on every machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!render::DesktopWindow::DisplayReachable()) {
        err << "render: no display to draw with; run it under xvfb-run -a\n";
        return 1;
    }
    engine::EngineConfig config;
    config.scriptedDelta = 1.0 / 60.0;
    config.stderrLevel = engine::LogType::Error;
    engine::Engine engine(std::move(config));

    render::FrontEndOptions options;
    options.hidden = true;
    options.drawToWindow = false;  // a hidden window has no back buffer to speak of
    render::DesktopFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.Open("Bear Rescue level", kWidth, kHeight, options, error)) {
        err << "render: " << error << '\n';
        return 1;
    }
    // First, ahead of the shipped levels: the shore and stage are laid out for the whole set,
    // so the picture is the one the game shows when it plays this level.
    std::vector<puzzle::LevelData> levels{std::move(*parsed.level)};
    for (puzzle::LevelData& shipped : content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder()).levels)
        levels.push_back(std::move(shipped));
    // The game's own start, splash included, so the picture is of the same moment; nothing is
    // recorded or sent.
    content::GameStartup::Install(engine, levels, "");
    // Pictured as a player who has answered the first launch's consent screen sees it.
    engine::PreferenceStore::SetInt(BrivelSDK::GDPRMan::kChoiceKey, 1);
    engine.Boot();
    render::DesktopRunSettings settings;
    settings.seconds = kShownAfterSeconds;
    settings.screenshot = args[1];
    settings.paced = false;
    const int status = render::DesktopGameLoop(engine, frontEnd).Run(settings);
    frontEnd.Close();
    if (status != 0) {
        err << "render: could not write " << args[1] << '\n';
        return 1;
    }
    out << "rendered " << args[0] << " to " << args[1] << '\n';
    return 0;
}

#else

int RunRenderCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "render: this build of bear-rescue-levels has no renderer\n";
    return 1;
}

#endif

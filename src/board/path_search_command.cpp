/*
 * Turns command-line words into one path search on a square grid and prints the outcome. Parse
 * checks the arguments before an engine exists, so bad input ends with a message, the usage text
 * and status 2. Run then loads a small scene with a grid maker and the search component, builds
 * the grid, occupies the blocked sockets, hands over the settings and starts the search. That
 * order matters, because sockets are looked up by index in the built grid.
 */
#include "board/path_search_command.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_object.h"

namespace {

// Beyond the largest level the compact search would not run at all, and the whole enumeration's
// memory grows with the budget: both are bounded.
constexpr int kLargestGrid = PathSearch::kLargestGridWidth;
constexpr int kLargestBudget = PathSearchRequest::kLargestBranchBudget;
static_assert(kLargestGrid == 16 && kLargestBudget == 2'000'000, "the usage text names both");

// The -1 defaults never leave Parse, which throws unless both sockets were given.
struct PathArguments {
    int width = 0;
    int start = -1;
    int destination = -1;
    std::vector<int> blocked;
    bool log = false;
    bool reference = false;
    int budget = PathSearchRequest::kDefaultBranchBudget;
};

// Bad arguments, with the message the user sees.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole text has to be consumed: "12x" fails because the end pointer stops at the x, and a
// number too large for int fails through ec. from_chars accepts a minus sign, hence the separate
// test for negative values.
int ParseCount(const std::string& text, const std::string& what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0)
        throw ArgumentError(what + " must be a whole number of 0 or more, got '" + text + "'");
    return value;
}

// Makes the same checks as ParseCount itself, so that every failure, even overflow, gets the
// message naming the upper limit.
int ParseBudget(const std::string& text) {
    const std::string what = "--budget must be a whole number from 0 to " + std::to_string(kLargestBudget);
    int budget = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), budget);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || budget < 0 || budget > kLargestBudget)
        throw ArgumentError(what + ", got '" + text + "'");
    return budget;
}

// Needs a width Parse has already bounded, so width * width cannot overflow. For width 4, socket
// 15 is the last one accepted and 16 throws.
int ParseSocket(const std::string& text, const std::string& what, int width) {
    const int socket = ParseCount(text, what);
    if (socket >= width * width)
        throw ArgumentError(what + " " + text + " is outside the " + std::to_string(width) + " x " +
                            std::to_string(width) + " grid (sockets 0 to " + std::to_string(width * width - 1) + ")");
    return socket;
}

PathArguments Parse(const std::vector<std::string>& args) {
    if (args.size() < 2) throw ArgumentError("expected the grid size W H first");
    PathArguments parsed;
    parsed.width = ParseCount(args[0], "W");
    const int height = ParseCount(args[1], "H");
    if (parsed.width != height)
        throw ArgumentError("grids are square, but W is " + args[0] + " and H is " + args[1]);
    if (parsed.width < 1 || parsed.width > kLargestGrid)
        throw ArgumentError("the grid size must be 1 to " + std::to_string(kLargestGrid) + ", got " + args[0]);
    // Kept as text until the loop ends, so unknown options and missing values are reported before
    // bad sockets. A repeated option keeps its last value.
    std::optional<std::string> start, destination, blocked;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Steps i onto the value, and the loop's own increment then moves past it. The next word
        // is taken as it stands: "--start --log" stores "--log", which ParseSocket later refuses.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw ArgumentError(option + " needs a value");
            return args[++i];
        };
        if (option == "--start") start = value();
        else if (option == "--dest") destination = value();
        else if (option == "--blocked") blocked = value();
        else if (option == "--budget") parsed.budget = ParseBudget(value());
        else if (option == "--log") parsed.log = true;
        else if (option == "--reference") parsed.reference = true;
        else throw ArgumentError("unknown argument '" + option + "'");
    }
    if (!start) throw ArgumentError("--start is missing");
    if (!destination) throw ArgumentError("--dest is missing");
    parsed.start = ParseSocket(*start, "--start", parsed.width);
    parsed.destination = ParseSocket(*destination, "--dest", parsed.width);
    if (blocked) {
        // The end of the text acts as a last comma. "3,7" gives 3, then 7 from position 2, and
        // position 4 ends the loop. The test is <= so that the empty piece in "3," or in an empty
        // list still reaches ParseSocket and is refused.
        for (std::size_t from = 0; from <= blocked->size();) {
            const std::size_t comma = std::min(blocked->find(',', from), blocked->size());
            parsed.blocked.push_back(ParseSocket(blocked->substr(from, comma - from), "--blocked socket", parsed.width));
            from = comma + 1;
        }
    }
    return parsed;
}

engine::TemplateObject PlainSocketTemplate() {
    return {"IceTileSocket", [](engine::SceneObject& root) { root.AddComponent<IceTileSocket>(); }};
}

void PrintResult(const PathFindingSystemOnGridTamrik& search, std::ostream& out) {
    out << "solved " << (search.pathSolved ? "true" : "false") << '\n';
    out << "index " << search.solvedPathIndex << '\n';
    out << "walk";
    // solvedPathIndex is used as an index only after a solved search; otherwise the line holds the
    // bare word "walk".
    if (search.pathSolved)
        for (int index : search.pathsFound[search.solvedPathIndex]->pathSocketsIndices) out << ' ' << index;
    out << '\n';
    out << "branches " << search.branchesCreated() << '\n';
}

}  // namespace

int PathSearchCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PathArguments parsed;
    try {
        parsed = Parse(args);
    } catch (const ArgumentError& e) {
        err << "path: " << e.what() << '\n' << kUsage << '\n';
        return 2;
    }

    engine::Engine engine;
    engine.log().ClearSinks();
    engine.log().SetListenerLevel(parsed.log ? engine::LogType::Debug : engine::LogType::Info);
    // Debug lines share `out` with the result, while other messages go to `err` under their type's
    // name. The captured streams belong to the caller and outlive the local engine.
    engine.log().logMessageReceived.Add([&](const std::string& message, const engine::StackTrace&, engine::LogType type) {
        if (type == engine::LogType::Debug) out << message << '\n';
        else err << engine::LogTypeName(type) << ": " << message << '\n';
    });

    GridsOfTileMaker* maker = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    // The callback fills maker and search, which are dereferenced right after this call, so it has
    // to have run by the time the call returns.
    engine.scenes().LoadSceneNow("PathCommand", [&] {
        auto* grid = engine::SceneObject::Create("Grid");
        maker = grid->AddComponent<GridsOfTileMaker>();
        maker->gridHolder = engine::SceneObject::Create("Sockets", grid);
        maker->iceTileSocketTemplate = PlainSocketTemplate();
        maker->widthHeight = {parsed.width, parsed.width};
        search = engine::SceneObject::Create("PathSearch")->AddComponent<PathFindingSystemOnGridTamrik>();
    });
    maker->BuildTheGrid();
    // Indexing relies on ParseSocket having kept each number below width * width. Occupying comes
    // before PathFindPlease so that the search sees these sockets as taken.
    for (int socket : parsed.blocked) maker->iceTileSockets[socket]->MakeSocketOccupied();
    search->socketStart = maker->iceTileSockets[parsed.start];
    search->socketDestination = maker->iceTileSockets[parsed.destination];
    search->branchBudget = parsed.budget;
    search->useReferenceSearch = parsed.reference;
    search->PathFindPlease();
    PrintResult(*search, out);
    return 0;
}

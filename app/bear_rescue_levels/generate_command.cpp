/*
 * Makes level files from recipes, either one level to standard output or a whole plan into a
 * folder. RunGenerateCommand reads the options into a LevelRecipe, or leaves to RunPlan, which
 * fills a fresh recipe from a plan line through ReadPlanLine. Both ways end in Make, which has the
 * generator vet the recipe before it searches. Reasons for failure travel as strings, where empty
 * means success. Usage mistakes exit 2; a level, plan or folder that fails exits 1.
 */
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "puzzle/chunk_shape_table.h"
#include "commands.h"
#include "puzzle/level_file_writer.h"
#include "puzzle/level_generator.h"
#include "base/terminal_text.h"

namespace {

using puzzle::LevelRecipe;

constexpr const char* kUsage =
    "usage: bear-rescue-levels generate SIZE --moves N [--chunks 1x1=N,2x1=N,...] [--rocks N] [--seed N]\n"
    "                                   [--tries N] [--climb N] [--arrangements N] [--name TEXT] [--chapter TEXT]\n"
    "       bear-rescue-levels generate --plan FILE --out DIR\n";

// Number sets what is accepted: as an int "-4" reads as -4, but as the unsigned seed type a minus
// sign is refused. Trailing characters, an empty text and a value too large for the type give
// nothing.
template <class Number>
std::optional<Number> ReadWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string Trim(const std::string& s) {
    // Carriage returns count as blanks, so a plan saved with Windows line ends reads the same. For
    // "  ab " first is 2 and the last kept character is at 3, which gives a length of 2.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// "1x1=2,3x1=1": how many chunks of each shape. Empty on success, else why not.
std::string ReadChunkMix(const std::string& text, LevelRecipe& recipe) {
    // Starts again from no chunks, so a second --chunks replaces the first instead of adding to
    // it. A refused item leaves the mix half filled, and the callers then drop the recipe.
    recipe.chunks = {};
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        const auto eq = item.find('=');
        std::optional<int> count;
        if (eq != std::string::npos) count = ReadWhole<int>(Trim(item.substr(eq + 1)));
        // Without an '=' eq is npos, so the whole item is taken as the shape and count stays
        // empty, which refuses it below.
        const std::string shape = Trim(item.substr(0, eq));
        int found = -1;
        for (const auto& s : ChunkShapeTable::kShapes)
            if (ChunkShapeTable::Describe(s.type) == shape) found = static_cast<int>(s.type);
        if (found < 0 || !count || *count < 0)
            return "--chunks takes SHAPE=COUNT items (shapes: " + ChunkShapeTable::AllShapes() + "), got '" +
                   base::TerminalSafe(item) + "'";
        // The shape's enum value is its index in chunks. A shape named twice adds up:
        // "1x1=2,1x1=1" asks for 3.
        recipe.chunks[found] += *count;
    }
    return "";
}

struct Generated {
    std::string text;     // the level file
    std::string summary;  // one line on how it came out
};

// The level of a recipe, or why there is none.
std::optional<Generated> Make(const LevelRecipe& recipe, std::string& why) {
    // The generator's own objection to the recipe comes before the search. It also clears why, so
    // why is empty when a level is returned.
    const puzzle::LevelGenerator generator(recipe);
    if (why = generator.Problem(); !why.empty()) return std::nullopt;
    const auto made = generator.Generate();
    if (!made) {
        why = "no " + std::to_string(recipe.size) + "x" + std::to_string(recipe.size) + " board of " +
              std::to_string(recipe.fewestMoves) + " fewest moves within " + std::to_string(recipe.tries) +
              " tries; change the seed, the chunks or the rocks";
        return std::nullopt;
    }
    // The board number shows how much of the tries was used: "board 12 of 200" means the twelfth
    // board tried was the one kept.
    return Generated{puzzle::LevelFileWriter::Write(made->level),
                     "fewest moves " + std::to_string(made->solution.moves.size()) + ", " +
                         std::to_string(made->solution.statesVisited) + " arrangements, board " +
                         std::to_string(made->boardsTried) + " of " + std::to_string(recipe.tries)};
}

// A line of a plan: FILE | NAME | CHAPTER | SIZE | CHUNKS | ROCKS | MOVES | SEED.
std::string ReadPlanLine(const std::string& line, std::string& file, LevelRecipe& recipe) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '|');) fields.push_back(Trim(f));
    // An empty field between bars still counts, but getline yields nothing after a final bar, so a
    // line that ends in one with no seed has 7 fields and is refused.
    if (fields.size() != 8) return "needs 8 fields: FILE | NAME | CHAPTER | SIZE | CHUNKS | ROCKS | MOVES | SEED";
    file = fields[0];
    // Slashes, backslashes and a leading dot are refused, so "../x" or "sub/x" cannot place a
    // level outside the output folder or in one below it.
    if (file.empty() || file.find_first_of("/\\") != std::string::npos || file.starts_with("."))
        return "the file is a plain name in the output folder, got '" + base::TerminalSafe(file) + "'";
    recipe.name = fields[1];
    recipe.chapter = fields[2];
    const auto size = ReadWhole<int>(fields[3]), rocks = ReadWhole<int>(fields[5]), moves = ReadWhole<int>(fields[6]);
    const auto seed = ReadWhole<std::uint64_t>(fields[7]);
    if (!size || !rocks || !moves || !seed) return "SIZE, ROCKS, MOVES and SEED are whole numbers";
    recipe.size = *size;
    recipe.rocks = *rocks;
    recipe.fewestMoves = *moves;
    recipe.seed = *seed;
    // The chunks come last, so their reason, or an empty string, serves as the result for the
    // whole line.
    return ReadChunkMix(fields[4], recipe);
}

// Works through the plan line by line. A line that fails is reported and counted, and the lines
// after it still run, so one bad recipe does not cost the others.
int RunPlan(const std::string& planFile, const std::string& outDir, std::ostream& out, std::ostream& err) {
    std::ifstream in(planFile);
    if (!in) {
        err << "generate: cannot read the plan '" << base::TerminalSafe(planFile) << "'\n";
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(outDir, ec)) {
        err << "generate: no folder '" << base::TerminalSafe(outDir) << "'\n";
        return 1;
    }
    int lineNo = 0, failed = 0, made = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and '#' lines are skipped, so the number in a message matches the
        // one an editor shows.
        ++lineNo;
        if (Trim(line).empty() || Trim(line).starts_with('#')) continue;
        std::string file, why;
        LevelRecipe recipe;
        // Both steps report through why: an unreadable line leaves its reason there and Make is
        // not called, while a failed Make fills it in. Either way control drops to the failure
        // count below.
        if (why = ReadPlanLine(line, file, recipe); why.empty()) {
            if (const auto level = Make(recipe, why)) {
                const auto path = std::filesystem::path(outDir) / (file + ".level");
                // An existing file of that name is replaced, so running the plan again refreshes
                // its levels in place.
                std::ofstream(path, std::ios::binary) << level->text;
                out << base::TerminalSafe(path.string()) << ": " << level->summary << '\n';
                ++made;
                continue;
            }
        }
        ++failed;
        err << base::TerminalSafe(planFile) << ":" << lineNo << ": " << why << '\n';
    }
    out << made << " level" << (made == 1 ? "" : "s") << " made, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LevelRecipe recipe;
    std::optional<std::string> plan, outDir;
    bool sizeGiven = false, movesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            // A bare word can be nothing but the size, given once: in "generate 6 7" the 7 is
            // refused.
            const auto size = ReadWhole<int>(a);
            if (sizeGiven || !size) {
                err << "generate: unexpected '" << base::TerminalSafe(a) << "'\n" << kUsage;
                return 2;
            }
            recipe.size = *size;
            sizeGiven = true;
            continue;
        }
        // The options handled below each take a value, so this one test serves them all and the
        // value can be read without a further check.
        if (i + 1 >= args.size()) {
            err << "generate: " << base::TerminalSafe(a) << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string& v = args[++i];
        std::string why;
        // Reads v into a field, or says why not and leaves the field as it was. The reason is
        // acted on once, after the chain of options.
        const auto whole = [&](int& field, int lowest) {
            const auto n = ReadWhole<int>(v);
            if (!n || *n < lowest) why = a + " needs a whole number from " + std::to_string(lowest) + ", got '" + v + "'";
            else field = *n;
        };
        if (a == "--moves") whole(recipe.fewestMoves, 1), movesGiven = true;
        else if (a == "--rocks") whole(recipe.rocks, 0);
        else if (a == "--tries") whole(recipe.tries, 1);
        else if (a == "--climb") whole(recipe.climbSteps, 0);
        else if (a == "--arrangements") {
            // whole writes through an int reference, so the limit is read into an int first. If it
            // is refused, the 0 copied into the recipe does no harm, as why ends the run below.
            int limit = 0;
            whole(limit, 1);
            recipe.arrangementLimit = limit;
        }
        else if (a == "--chunks") why = ReadChunkMix(v, recipe);
        else if (a == "--name") recipe.name = v;
        else if (a == "--chapter") recipe.chapter = v;
        else if (a == "--plan") plan = v;
        else if (a == "--out") outDir = v;
        else if (a == "--seed") {
            const auto seed = ReadWhole<std::uint64_t>(v);
            if (!seed) why = "--seed needs a whole number, got '" + v + "'";
            else recipe.seed = *seed;
        } else why = "unknown option '" + a + "'";
        if (!why.empty()) {
            err << "generate: " << base::TerminalSafe(why) << '\n';
            return 2;
        }
    }
    if (plan || outDir) {
        // Either option alone selects plan mode, so --out without --plan is answered here instead
        // of being taken for a single level.
        if (!plan || !outDir || sizeGiven || movesGiven) {
            err << "generate: a plan takes --plan FILE --out DIR and nothing else\n" << kUsage;
            return 2;
        }
        return RunPlan(*plan, *outDir, out, err);
    }
    if (!sizeGiven || !movesGiven) {
        err << kUsage;
        return 2;
    }
    // A count of 0, whether from no --chunks or from a mix such as "1x1=0", becomes three of the
    // square shape. Plan lines get no such default.
    if (recipe.chunkCount() == 0) recipe.chunks[static_cast<int>(ChunkTYpe::square)] = 3;
    std::string why;
    const auto level = Make(recipe, why);
    if (!level) {
        err << "generate: " << base::TerminalSafe(why) << '\n';
        return 1;
    }
    // The level has standard output to itself, so it can be redirected straight into a file; the
    // summary goes to the error stream.
    out << level->text;
    err << "generate: " << level->summary << '\n';
    return 0;
}

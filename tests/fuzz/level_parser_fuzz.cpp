// Level files from anywhere: the parser never crashes, every level it accepts keeps its
// invariants, and writing an accepted level and reading it again gives the same level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level_invariants.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using puzzle::LevelFileParser;
    if (size > puzzle::LevelFileParser::kMaxFileBytes) return 0;  // the loader refuses these unread
    const std::string text(reinterpret_cast<const char*>(data), size);
    const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(text, "fuzz.level");
    if (!parsed.ok()) {
        fuzz::Expect(!parsed.error.reason.empty() && parsed.error.line >= 0 && parsed.error.column >= 0,
                     "a refusal says where and why");
        return 0;
    }
    fuzz::CheckLevelInvariants(*parsed.level);
    const std::string written = puzzle::LevelFileWriter::Write(*parsed.level);
    const puzzle::LevelParseResult again = puzzle::LevelFileParser::Parse(written, "fuzz.level");
    if (!again.ok()) fuzz::Finding("the written level is refused: " + again.error.Describe() + "\n" + written);
    fuzz::Expect(*again.level == *parsed.level, "the written level reads back the same\n" + written);
    return 0;
}

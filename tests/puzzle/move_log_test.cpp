/*
 * Checks that move logs written as text read back the same, that their lines become steps on a
 * parsed level, and that a folder of logs stays bounded. ReadMoveLogs splits text into logs;
 * ReadSteps then needs the level, because a line names its cells by coordinates alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/level_file_parser.h"
#include "puzzle/move_log.h"

namespace puzzle {
namespace {
namespace fs = std::filesystem;

TEST(MoveLogTest, LogsReadBackWhatTheyWriteAndTheirStepsAgainstTheLevel) {
    const MoveLog first{"03_the_rock.level", {"a 1,2>0,1", MoveLog::kUndoLine, "b 0,0>0,1"}};
    const MoveLog second{"04_double_wall.level", {}};
    // Neither the comment line in front nor the stray line end between the two logs may turn up
    // among the lines read.
    const MoveLogRead read = ReadMoveLogs("# two levels\n" + first.Text() + "\r\n" + second.Text(), "two.moves");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.logs.size(), 2u);
    EXPECT_EQ(read.logs[0].levelFile, first.levelFile);
    EXPECT_EQ(read.logs[0].lines, first.lines);
    EXPECT_TRUE(read.logs[1].lines.empty());

    const LevelParseResult level =
        LevelFileParser::Parse("water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n", "03_the_rock.level");
    ASSERT_TRUE(level.ok());
    std::vector<LoggedStep> steps;
    std::string error;
    ASSERT_TRUE(ReadSteps(read.logs[0], *level.level, steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].move, (Move{0, 'a', level.level->IndexOf(1, 2), level.level->IndexOf(0, 1)}));
    EXPECT_TRUE(steps[1].undo);
    // Lines are counted from 1: "a 1,2>0,1" reads, "redo" is the second, so the error names move
    // 2.
    EXPECT_FALSE(ReadSteps({"x", {"a 1,2>0,1", "redo"}}, *level.level, steps, error));
    EXPECT_NE(error.find("move 2"), std::string::npos) << error;
}

TEST(MoveLogTest, AFileTooLargeIsRefusedUnread) {
    const MoveLogRead read = ReadMoveLogs(std::string(MoveLog::kMostBytes + 1, '#'), "huge.moves");
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
}

TEST(MoveLogTest, TheFolderKeepsTheNewestLogsOnly) {
    const fs::path folder = fs::temp_directory_path() / ("move_logs_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    // The file name keeps just the last part of the level's path, without its extension, behind a
    // six-digit number. Five logs with room for 3 leave numbers 3 to 5, so numbering goes on while
    // older files are deleted.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(KeepMoveLog(folder.string(), {"0" + std::to_string(i) + "_level/../x.level", {"a 0,0>0,1"}}, 3, error))
            << error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    fs::remove_all(folder);
    EXPECT_EQ(names, (std::vector<std::string>{"000003_x.moves", "000004_x.moves", "000005_x.moves"}));
}

}  // namespace
}  // namespace puzzle

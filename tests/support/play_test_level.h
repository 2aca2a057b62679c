#pragma once

namespace testing_support {

// 4 x 4; cell index = row + 4 x column. The wide floe a (cells 8-10) and the square b (11)
// close the third line; c (2) stands beside the rock at 3. Moving b anywhere off the lane's
// far end opens 0-4-5-6-7-11-15.
inline constexpr const char* kPlayTestLevel =
    "name = Play Test\n"
    "water:\n"
    ". . . D\n"
    ". . . .\n"
    ". . . .\n"
    "S . . X\n"
    "ice:\n"
    ". . . .\n"
    "a a a b\n"
    ". . . .\n"
    ". . c .\n";

}  // namespace testing_support

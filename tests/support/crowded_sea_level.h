#pragma once
#include <string>

namespace testing_support {

// A level in text: a 16 x 16 sea above a wall with 24 chunks on it, and a lane below the wall
// from S to D that two single chunks, y and z, close. The lane's chunks come last in the file,
// as a designer may write them. Two moves solve it; breadth first over the chunks' places does
// not get there in millions of arrangements.
inline std::string CrowdedSeaLevel() {
    std::string water, ice;
    const std::string letters = "abcdefghijklmnopqrstuvwx";
    std::size_t next = 0;
    for (int line = 0; line < 16; ++line) {
        for (int cell = 0; cell < 16; ++cell) {
            const char* sep = cell == 15 ? "\n" : " ";
            water += (line == 14 ? "X" : line == 15 && cell == 0 ? "S" : line == 15 && cell == 15 ? "D" : ".");
            water += sep;
            char chunk = '.';
            if (line < 13 && line % 3 == 0 && cell % 3 == 1 && next < letters.size()) chunk = letters[next++];
            if (line == 15 && cell == 5) chunk = 'y';
            if (line == 15 && cell == 10) chunk = 'z';
            ice += chunk;
            ice += sep;
        }
    }
    return "name = Crowded sea\n\nwater:\n" + water + "\nice:\n" + ice;
}

}  // namespace testing_support

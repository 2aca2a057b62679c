#pragma once
#include <optional>
#include <string_view>

namespace engine {

// What an MP4 file's header says of its video, read without decoding it: the picture's size
// (of the first track with one) and the length in seconds. For a platform whose decoder tells
// these only later (the browser's).
struct Mp4Facts {
    int width = 0;
    int height = 0;
    double duration = 0.0;
};

// Empty when the bytes are no MP4 file with a movie header and a sized track.
std::optional<Mp4Facts> ReadMp4Facts(std::string_view file);

}  // namespace engine

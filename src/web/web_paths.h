#pragma once

namespace web {

// Where the page's files sit in the program's file system: the shipped content and font are
// preloaded read-only, the data folder is the browser's own storage.
inline constexpr const char* kContentFolder = "/content";
inline constexpr const char* kFontPath = "/fonts/DejaVuSans-Bold.ttf";
inline constexpr const char* kDataFolder = "/data";

}  // namespace web

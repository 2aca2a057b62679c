#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/console/debug_info.h"
#include "engine/math/color.h"

namespace com::velmor::coreconsole {

// What the console overlay shows of recorded lines: the newest that pass the kind filter,
// oldest at the top, each as "time kind text" in its kind's colour.
class ConsoleOverlayView {
public:
    enum class Filter { All, Info, Warning, Error };
    static constexpr Filter kFilters[] = {Filter::All, Filter::Info, Filter::Warning, Filter::Error};
    static const char* FilterName(Filter filter);
    // Errors and exceptions go together; debug lines count as info.
    static bool Shows(Filter filter, engine::LogType kind);

    struct Row {
        std::string text;
        engine::Color color;
    };
    // At most `count` rows, each cut to `width` characters.
    static std::vector<Row> Rows(const std::vector<DebugInfo>& lines, Filter filter, int count, int width);
    // The newest line that passes the filter, then the frames of its stack, each place given by
    // its file name alone.
    static std::vector<Row> StackRows(const std::vector<DebugInfo>& lines, Filter filter, int count, int width);
    static int CountShown(const std::vector<DebugInfo>& lines, Filter filter);
    // The text without colour markup.
    static std::string WithoutMarkup(std::string_view text);
    static engine::Color ColorOf(engine::LogType kind);

private:
    static std::string RowText(const DebugInfo& line);
    static std::string Cut(std::string text, int width);
    // "function (at /a/b/file.cpp:12)" as "file.cpp:12  function".
    static std::string PlaceFirst(const std::string& frame);
};

}  // namespace com::velmor::coreconsole

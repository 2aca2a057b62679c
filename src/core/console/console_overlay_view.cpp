/*
 * Turns recorded log lines into short, coloured, single-line rows, holding no state between calls.
 * Rows and StackRows both choose lines with Shows, build the text with RowText and shorten it with
 * Cut. Markup is removed before cutting, so tags neither use up the width nor get cut in half.
 */
#include "core/console/console_overlay_view.h"

#include <algorithm>

namespace com::velmor::coreconsole {

const char* ConsoleOverlayView::FilterName(Filter filter) {
    switch (filter) {
        case Filter::All: return "All";
        case Filter::Info: return "Info";
        case Filter::Warning: return "Warning";
        case Filter::Error: return "Error";
    }
    return "All";
}

bool ConsoleOverlayView::Shows(Filter filter, engine::LogType kind) {
    switch (filter) {
        case Filter::All: return true;
        case Filter::Info: return kind == engine::LogType::Info || kind == engine::LogType::Debug;
        case Filter::Warning: return kind == engine::LogType::Warning;
        case Filter::Error: return kind == engine::LogType::Error || kind == engine::LogType::Exception;
    }
    // Reached only by a value outside the enumeration, which hides nothing, in line with the name
    // "All" that FilterName gives it.
    return true;
}

std::string ConsoleOverlayView::WithoutMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each branch moves i itself: past a whole tag, or by one byte. "<color=red>Hi</color>"
    // becomes "Hi", while an opening tag with no '>' stays as ordinary text.
    for (size_t i = 0; i < text.size();) {
        const bool opening = text.compare(i, 7, "<color=") == 0;
        const bool closing = text.compare(i, 8, "</color>") == 0;
        const size_t close = opening ? text.find('>', i) : std::string_view::npos;
        if (opening && close != std::string_view::npos) {
            i = close + 1;
        } else if (closing) {
            i += 8;
        } else {
            // Control bytes of a line (escapes, bells) never reach the screen.
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // Newlines and tabs become spaces too, which keeps a message on one row. The unsigned
            // value lets UTF-8 bytes from 0x80 up pass unchanged.
            out += (c < 0x20 || c == 0x7F) ? ' ' : text[i];
            ++i;
        }
    }
    return out;
}

engine::Color ConsoleOverlayView::ColorOf(engine::LogType kind) {
    switch (kind) {
        case engine::LogType::Debug: return {0.6f, 0.6f, 0.6f, 1.f};
        case engine::LogType::Info: return {0.92f, 0.92f, 0.92f, 1.f};
        case engine::LogType::Warning: return {1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
        case engine::LogType::Error:
        case engine::LogType::Exception: return {1.f, 0.4f, 0.4f, 1.f};
    }
    return {1.f, 1.f, 1.f, 1.f};
}

int ConsoleOverlayView::CountShown(const std::vector<DebugInfo>& lines, Filter filter) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [filter](const DebugInfo& d) { return Shows(filter, d.logType); }));
}

std::string ConsoleOverlayView::RowText(const DebugInfo& line) {
    // "MM/dd/yyyy HH:mm:ss": the clock time is enough on screen.
    const std::string& stamp = line.timeStamp;
    // The last eight characters are "HH:mm:ss"; a shorter stamp is shown whole.
    const std::string time = stamp.size() >= 8 ? stamp.substr(stamp.size() - 8) : stamp;
    return time + " " + engine::LogTypeName(line.logType) + "  " + WithoutMarkup(line.condition);
}

std::string ConsoleOverlayView::Cut(std::string text, int width) {
    // A width of zero or less means no limit. Length is measured in bytes, so text outside ASCII
    // is cut after fewer characters.
    if (width <= 0 || static_cast<int>(text.size()) <= width) return text;
    // Leaves room for the dots: at width 62, 59 bytes are kept and "..." brings the row back to
    // 62.
    text.resize(static_cast<size_t>(width > 3 ? width - 3 : width));
    // Never leave half a UTF-8 character behind.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop took the trailing bytes of a multi-byte character; its lead byte goes here, so the
    // character disappears whole.
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    return text + "...";
}

std::string ConsoleOverlayView::PlaceFirst(const std::string& frame) {
    // Searches from the end because a function's signature may hold parentheses too: "Run(int) (at
    // /a/b.cpp:7)" gives "b.cpp:7  Run(int)". A frame without a place is returned as it is.
    const size_t at = frame.rfind(" (at ");
    const size_t close = frame.rfind(')');
    if (at == std::string::npos || close == std::string::npos || close < at) return frame;
    std::string place = frame.substr(at + 5, close - at - 5);
    // The file name says enough on screen; the function follows, since it may be cut.
    if (const size_t slash = place.rfind('/'); slash != std::string::npos) place.erase(0, slash + 1);
    return place + "  " + frame.substr(0, at);
}

std::vector<ConsoleOverlayView::Row> ConsoleOverlayView::Rows(const std::vector<DebugInfo>& lines, Filter filter,
                                                              int count, int width) {
    std::vector<Row> rows;
    for (auto it = lines.rbegin(); it != lines.rend() && static_cast<int>(rows.size()) < count; ++it)
        if (Shows(filter, it->logType)) rows.push_back({Cut(RowText(*it), width), ColorOf(it->logType)});
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<ConsoleOverlayView::Row> ConsoleOverlayView::StackRows(const std::vector<DebugInfo>& lines, Filter filter,
                                                                   int count, int width) {
    std::vector<Row> rows;
    auto newest = std::find_if(lines.rbegin(), lines.rend(), [filter](const DebugInfo& d) { return Shows(filter, d.logType); });
    if (newest == lines.rend() || count <= 0) return rows;
    // The heading uses one of the rows, so a count of 22 leaves 21 for frames.
    rows.push_back({Cut("Stack of " + RowText(*newest), width), ColorOf(newest->logType)});
    const engine::Color frameColor = ColorOf(engine::LogType::Debug);
    const std::string& trace = newest->stackTrace.Text();
    if (trace.empty()) rows.push_back({"(no stack was recorded for this line)", frameColor});
    size_t start = 0;
    while (start < trace.size() && static_cast<int>(rows.size()) < count) {
        const size_t end = trace.find('\n', start);
        // For a last frame without a newline, npos is passed on as the length, which substr reads
        // as "to the end".
        std::string frame = WithoutMarkup(trace.substr(start, end == std::string::npos ? end : end - start));
        // Steps over the newline. A trace that ends in one leaves start at its size, so no empty
        // row follows.
        start = end == std::string::npos ? trace.size() : end + 1;
        rows.push_back({Cut("  " + PlaceFirst(frame), width), frameColor});
    }
    return rows;
}

}  // namespace com::velmor::coreconsole

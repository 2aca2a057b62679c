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
    return true;
}

std::string ConsoleOverlayView::WithoutMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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

std::vector<ConsoleOverlayView::Row> ConsoleOverlayView::Rows(const std::vector<DebugInfo>& lines, Filter filter,
                                                              int count, int width) {
    std::vector<Row> rows;
    for (auto it = lines.rbegin(); it != lines.rend() && static_cast<int>(rows.size()) < count; ++it) {
        if (!Shows(filter, it->logType)) continue;
        // "MM/dd/yyyy HH:mm:ss": the clock time is enough on screen.
        const std::string time = it->timeStamp.size() >= 8 ? it->timeStamp.substr(it->timeStamp.size() - 8) : it->timeStamp;
        std::string text = time + " " + engine::LogTypeName(it->logType) + "  " + WithoutMarkup(it->condition);
        if (width > 0 && static_cast<int>(text.size()) > width) {
            text.resize(static_cast<size_t>(width > 3 ? width - 3 : width));
            // Never leave half a UTF-8 character behind.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
            text += "...";
        }
        rows.push_back({std::move(text), ColorOf(it->logType)});
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace com::velmor::coreconsole

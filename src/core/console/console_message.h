#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace com::velmor::coreconsole {

// The text of a message given to the console: a string, a number, a truth value, or nothing
// (a null text), which is written as empty text.
class ConsoleMessage {
public:
    ConsoleMessage(const char* text) : text_(text ? text : "") {}
    ConsoleMessage(std::string_view text) : text_(text) {}
    ConsoleMessage(std::string text) : text_(std::move(text)) {}
    ConsoleMessage(std::nullptr_t) {}
    ConsoleMessage(bool value) : text_(value ? "True" : "False") {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    ConsoleMessage(T value) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text_.assign(buffer, end);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace com::velmor::coreconsole

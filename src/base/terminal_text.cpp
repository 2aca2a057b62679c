/*
 * Copies text byte by byte into a form fit for a terminal, passing printable ASCII and well-formed
 * printable UTF-8 through and writing each other byte as a hex escape. Multi-byte sequences are
 * checked whole before they are copied, so a broken one is escaped a byte at a time.
 */
#include "base/terminal_text.h"

#include <cstdio>

namespace base {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", byte);
    out += buf;
}

// Length of the well-formed UTF-8 sequence at `text[i]` that encodes a printable code point
// (U+00A0 and up, no surrogates), or 0.
std::size_t PrintableSequence(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2, code = lead & 0x1f;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, code = lead & 0x0f;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, code = lead & 0x07;
    else return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3f);
    }
    // Smallest code point allowed for each length, indexed by length. It refuses overlong forms:
    // e0 80 80 decodes to 0, below 0x800.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return code < 0xa0 ? 0 : length;  // U+0080 to U+009F are the C1 controls
}

}  // namespace

std::string TerminalSafe(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 0x20 && byte < 0x7f) || (keepLineBreaks && (byte == '\n' || byte == '\t'))) {
            out += static_cast<char>(byte);
            ++i;
        } else if (const std::size_t n = byte >= 0x80 ? PrintableSequence(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only this byte is consumed, so a valid character right after a stray lead byte still
            // survives.
            AppendEscaped(out, byte);
            ++i;
        }
    }
    return out;
}

}  // namespace base

#include "TerminalEscape.h"

#include <cstdio>

#include "Utf8.h"

namespace kit {

namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Unicode format characters (general category Cf) and the line and paragraph
// separators: invisible, yet they reorder (U+202E), hide (U+200B) or break
// the text a terminal shows.
constexpr CodeRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool IsControlOrFormat(char32_t code) {
    if (code >= kFirstC1 && code <= kLastC1) return true;
    for (const CodeRange& range : kFormatCharacters)
        if (code >= range.first && code <= range.last) return true;
    return false;
}

void AppendCodePoint(std::string& out, char32_t code) {
    char buffer[16];
    if (code > 0xFFFF)
        snprintf(buffer, sizeof buffer, "\\U%08x", static_cast<unsigned>(code));
    else
        snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(code));
    out += buffer;
}

void AppendHexByte(std::string& out, unsigned char byte) {
    char buffer[8];
    snprintf(buffer, sizeof buffer, "\\x%02x", byte);
    out += buffer;
}

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < kDelete && byte >= kFirstPrintable) {
            if (byte == '\\' || byte == '"') out += '\\';
            out += static_cast<char>(byte);
            ++pos;
            continue;
        }
        switch (byte) {
            case '\n':
                out += "\\n";
                ++pos;
                continue;
            case '\t':
                out += "\\t";
                ++pos;
                continue;
            case '\r':
                out += "\\r";
                ++pos;
                continue;
            default:
                break;
        }
        if (byte < kFirstPrintable || byte == kDelete) {
            AppendHexByte(out, byte);
            ++pos;
            continue;
        }
        char32_t code = 0;
        const size_t length = DecodeUtf8(text, pos, &code);
        if (length == 0) {
            AppendHexByte(out, byte);
            ++pos;
        } else if (IsControlOrFormat(code)) {
            // 8-bit controls such as CSI (U+009B) are acted on by terminals too.
            AppendCodePoint(out, code);
            pos += length;
        } else {
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

std::string FourCharCode(uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char byte = static_cast<unsigned char>(code >> shift);
        if (byte < kFirstPrintable || byte >= kDelete) return std::string();
        text += static_cast<char>(byte);
    }
    return "'" + text + "'";
}

}  // namespace kit

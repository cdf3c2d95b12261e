#include "Utf8.h"

namespace kit {

// pos must be less than text.size(), as the lead byte is read unchecked. The code is written only
// on success.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t* code) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return 0;
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms the lead byte lets through, such as E0 80 80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code = value;
    return length;
}

std::string ValidUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string valid;
    valid.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            if (byte != 0) valid.push_back(static_cast<char>(byte));
            ++pos;
            continue;
        }
        char32_t code = 0;
        const size_t length = DecodeUtf8(text, pos, &code);
        if (length == 0) {
            valid.append(kReplacement);
            ++pos;
        } else {
            valid.append(text.substr(pos, length));
            pos += length;
        }
    }
    return valid;
}

}  // namespace kit

#ifndef KIT_SUPPORT_UTF8_H
#define KIT_SUPPORT_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Length of the valid multi-byte UTF-8 sequence at text[pos] and its code
// point; 0 when the bytes there are not one (an ASCII byte, a stray
// continuation byte, overlong, surrogate, out of range, cut short).
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t* code);

// The text with every byte that starts no valid sequence replaced by U+FFFD,
// and NUL bytes dropped: what a D-Bus string may hold.
std::string ValidUtf8(std::string_view text);

}  // namespace kit

#endif

#ifndef KIT_SUPPORT_TERMINALESCAPE_H
#define KIT_SUPPORT_TERMINALESCAPE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// `text` made safe to print on a terminal: C0 and C1 control characters,
// DEL, Unicode format characters and line separators, backslash and double
// quotes are escaped (\n, \t, \x1b, \u009b, \u202e, \U000e0041, \\, \"),
// and bytes that are not valid UTF-8 become \xNN. Printable UTF-8 is kept as
// it is.
std::string EscapeForTerminal(std::string_view text);

// A type or what code as 'ABCD' when its four bytes are printable ASCII,
// otherwise empty.
std::string FourCharCode(uint32_t code);

}  // namespace kit

#endif

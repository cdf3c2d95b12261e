// BMessage::PrintToStream: the readable dump of a message.

#include <Message.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "TerminalEscape.h"

namespace {

constexpr const char kIndent[] = "    ";

// EscapeForTerminal escapes quotes and backslashes inside the text, so a quote in a name cannot be
// taken for the closing one: a"b comes out as "a\"b".
std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    quoted.append(kit::EscapeForTerminal(text)).push_back('"');
    return quoted;
}

// 0x41424344 gives 'ABCD'; a code with an unprintable byte, such as 0x00000001, falls back to the
// hexadecimal form 0x00000001.
std::string TypeName(type_code type) {
    std::string code = kit::FourCharCode(type);
    if (code.empty()) {
        char buffer[16];
        snprintf(buffer, sizeof buffer, "0x%08" PRIx32, type);
        code = buffer;
    }
    return code;
}

// Visitor for std::visit, which compiles only if every alternative a field value can hold is
// accepted by some overload; a new value type needs one here.
struct ValuePrinter {
    std::string operator()(const entry_ref& ref) const {
        std::string path;
        const std::string where =
            kit::PathForRef(ref, &path) == B_OK ? Quoted(path) : std::string("(unknown)");
        // The fixed text and two 20-digit numbers need 73 bytes with the terminator. The name and
        // path have no such bound and are therefore appended as strings.
        char buffer[96];
        snprintf(buffer, sizeof buffer, "device = %" PRIu64 ", directory = %" PRIu64 ", name = ",
                 static_cast<uint64_t>(ref.device), static_cast<uint64_t>(ref.directory));
        // A missing name prints as NULL without quotes, which keeps it apart from a file really
        // called "NULL".
        const std::string name = ref.name != nullptr ? Quoted(ref.name) : std::string("NULL");
        return buffer + name + ", path = " + where;
    }
    std::string operator()(const std::string& text) const { return Quoted(text); }
    std::string operator()(int8 value) const { return Number(static_cast<int64>(value)); }
    std::string operator()(int32 value) const { return Number(value); }
    std::string operator()(int64 value) const { return Number(value); }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(float value) const { return Format("%.6g", value); }
    std::string operator()(const BPoint& point) const {
        return Format("BPoint(x = %.6g", point.x) + Format(", y = %.6g)", point.y);
    }
    std::string operator()(const BRect& rect) const {
        return Format("BRect(left = %.6g", rect.left) + Format(", top = %.6g", rect.top) +
               Format(", right = %.6g", rect.right) + Format(", bottom = %.6g)", rect.bottom);
    }
    std::string operator()(const void* pointer) const {
        char buffer[32];
        snprintf(buffer, sizeof buffer, "%p", pointer);
        return buffer;
    }

    // Smaller integers arrive sign-extended, so an int8 of -1 prints as -1 (0xffffffffffffffff),
    // not 0xff; 42 prints as 42 (0x2a).
    static std::string Number(int64 value) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%" PRId64 " (0x%" PRIx64 ")", value,
                 static_cast<uint64_t>(value));
        return buffer;
    }
    // The format must consume exactly one double, so points and rectangles are pieced together
    // from several calls. With %.6g, 1234567 prints as 1.23457e+06.
    static std::string Format(const char* format, double value) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, format, value);
        return buffer;
    }
};

}  // namespace

// Collects the whole dump first and writes it with one fwrite, so output from other threads does
// not land between its lines. A what of 0x41424344 prints as 'ABCD' (0x41424344, 1094861636).
void BMessage::PrintToStream() const {
    std::string out = "BMessage: what = ";
    const std::string code = kit::FourCharCode(what);
    if (!code.empty()) out += code + " ";
    char number[48];
    snprintf(number, sizeof number, "(0x%08" PRIx32 ", %" PRIu32 ")", what, what);
    out += number;
    out += "\n";
    for (const Field& field : fields_) {
        char count[32];
        snprintf(count, sizeof count, ", count = %zu\n", field.values.size());
        out += kIndent + Quoted(field.name) + ", type = " + TypeName(field.type) + count;
        for (size_t i = 0; i < field.values.size(); ++i) {
            out.append(kIndent).append(kIndent).append("[").append(std::to_string(i));
            out.append("] ").append(std::visit(ValuePrinter{}, field.values[i])).append("\n");
        }
    }
    fwrite(out.data(), 1, out.size(), stdout);
    fflush(stdout);
}

#include "LineReader.h"

namespace pentova::analysis {

namespace {
constexpr size_t kDoubleChars = 32;  // the longest shortest form, -2.2250738585072014e-308, is 24
}

std::string LineReader::exact(double v) {
    v += 0.0;  // a negative zero is written as 0, which the reader takes
    char text[kDoubleChars];
    const auto written = std::to_chars(text, text + sizeof text, v);
    return std::string(text, written.ptr);
}

bool LineReader::plainDigits(std::string_view s, bool integer) {
    if (s.starts_with('-')) {
        s.remove_prefix(1);
        if (integer && s == "0") return false;
    }
    if (s.empty()) return false;
    const bool digitFollows = s.size() > 1 && s[1] >= '0' && s[1] <= '9';
    return !(s.front() == '0' && digitFollows);
}

bool LineReader::next(std::string_view& line) {
    const size_t end = text_.find('\n');
    // An unfinished last line stays in text_, so atEnd remains false.
    if (end == std::string_view::npos) return false;
    line = text_.substr(0, end);
    text_.remove_prefix(end + 1);
    ++line_;
    return true;
}

int LineReader::version(std::string_view text, std::string_view header) {
    LineReader lines(text);
    std::string_view line;
    const auto declared = lines.next(line) ? field(line, header) : std::nullopt;
    int version = 0;
    return declared && number(*declared, version) && version > 0 ? version : 0;
}

std::optional<std::string_view> LineReader::field(std::string_view line, std::string_view key) {
    if (!line.starts_with(key)) return std::nullopt;
    std::string_view rest = line.substr(key.size());
    if (rest.empty()) return rest;
    // Without this test the key "game" would also accept a line starting with "games".
    if (rest.front() != ' ') return std::nullopt;
    return rest.substr(1);
}

std::vector<std::string_view> LineReader::words(std::string_view text) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    // A doubled or trailing space gives an empty word, which no reader takes.
    for (;;) {
        const size_t space = text.find(' ');
        out.push_back(text.substr(0, space));
        if (space == std::string_view::npos) return out;
        text.remove_prefix(space + 1);
    }
}

}  // namespace pentova::analysis

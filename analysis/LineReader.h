#ifndef PENTOVA_ANALYSIS_LINEREADER_H
#define PENTOVA_ANALYSIS_LINEREADER_H

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentova::analysis {

// The line-by-line text files the trainer keeps: every line ends with a
// line feed, fields are separated by single spaces, doubles are written
// exactly.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line without its line feed; false at the end or on a last
    // line cut short.
    bool next(std::string_view& line);
    bool atEnd() const { return text_.empty(); }
    // After next() gave false: a last line is there, without its line feed.
    bool cutShort() const { return !text_.empty(); }
    // Counts the line next() could not give (cut short or missing) and
    // leaves the text, so lineNumber() names that line.
    void passEnd() {
        ++line_;
        text_ = {};
    }
    int lineNumber() const { return line_; }

    // "key value...": the rest after the key and a space, or nullopt when the
    // line is another key's.
    static std::optional<std::string_view> field(std::string_view line, std::string_view key);
    static std::vector<std::string_view> words(std::string_view text);
    // The version a file declares on its first line, "HEADER N" with N a
    // positive number; 0 when the first line is not that.
    static int version(std::string_view text, std::string_view header);

    // The shortest text that number() reads back as the very same double;
    // a negative zero, which no reader takes, is written as 0.
    static std::string exact(double v);

    // A number as the writers write it: no sign but a minus, no leading
    // zero ("0334"), no negative zero, an exponent only in exact()'s form.
    template <typename T>
    static bool number(std::string_view s, T& out) {
        if (!plainDigits(s, std::is_integral_v<T>)) return false;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end != s.data() + s.size()) return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(out) || (out == 0 && std::signbit(out))) return false;
            // An exponent only as exact() writes it, so a number read never
            // grows when it is written back.
            return s.find_first_of("eE") == std::string_view::npos || exact(out) == s;
        }
        return true;
    }

private:
    static bool plainDigits(std::string_view s, bool integer);

    std::string_view text_;
    int line_ = 0;
};

}  // namespace pentova::analysis

#endif

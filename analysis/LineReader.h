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
    int lineNumber() const { return line_; }

    // "key value...": the rest after the key and a space, or nullopt when the
    // line is another key's.
    static std::optional<std::string_view> field(std::string_view line, std::string_view key);
    static std::vector<std::string_view> words(std::string_view text);

    // The shortest text that number() reads back as the very same double.
    static std::string exact(double v);

    template <typename T>
    static bool number(std::string_view s, T& out) {
        if (s.empty()) return false;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end != s.data() + s.size()) return false;
        if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
        return true;
    }

private:
    std::string_view text_;
    int line_ = 0;
};

}  // namespace pentova::analysis

#endif

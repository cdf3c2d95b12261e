/*
 * Splits a URI list into lines and turns each file: URI with an absolute path into a decoded path,
 * in list order. Duplicates are kept. Splitting comes before decoding, so an encoded newline or
 * slash cannot change how a line is parsed.
 */
#include "UriList.h"

namespace kit::server {

namespace {

constexpr std::string_view kScheme = "file:";
constexpr std::string_view kAuthority = "//";
constexpr int kNibbleBits = 4;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    constexpr int kTen = 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + kTen;
    if (c >= 'A' && c <= 'F') return c - 'A' + kTen;
    return -1;
}

// One pass, so a decoded percent sign is not read again: %2541 becomes %41. Malformed or cut-off
// escapes stay as they are.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // For %2F, high is 2 and low is 15: (2 << 4) | 15 is 47, a slash.
                out += static_cast<char>((high << kNibbleBits) | low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The path of one file: URI, or empty for any other line.
std::string PathOf(std::string_view uri) {
    if (uri.substr(0, kScheme.size()) != kScheme) return {};
    uri.remove_prefix(kScheme.size());
    if (uri.substr(0, kAuthority.size()) == kAuthority) {
        // file://host/path: the host (usually empty or localhost) is dropped.
        uri.remove_prefix(kAuthority.size());
        const size_t slash = uri.find('/');
        if (slash == std::string_view::npos) return {};
        uri.remove_prefix(slash);
    }
    if (uri.empty() || uri.front() != '/') return {};
    return Decode(uri);
}

}  // namespace

std::vector<std::string> FilePathsFromUriList(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        // A last line without a newline takes the rest, which ends the loop.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string path = PathOf(line);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace kit::server

/*
 * Formats resources as rows of a text table, without keeping state between calls. A row starts
 * with columns padded to the same widths as the heading, and the contents follow, worded according
 * to the type code. String kinds and the two version texts go through the same quoting, so
 * unprintable bytes in them appear as escapes.
 */
#include "ResourceListing.h"

#include <cmath>
#include <cstdio>

namespace kit::tools {

using kit::storage::AppVersion;
using kit::storage::ResourceEntry;
using kit::storage::ResourceFormat;

namespace {

constexpr uint32_t kTypeMime = 0x4D494D53;      // 'MIMS'
constexpr uint32_t kTypeVersion = 0x41505056;   // 'APPV'
constexpr uint32_t kTypeIcon = 0x49434F4E;      // 'ICON'
constexpr uint32_t kTypeMiniIcon = 0x4D49434E;  // 'MICN'
constexpr uint32_t kTypeString = 0x43535452;    // 'CSTR'
constexpr size_t kLineSize = 512;
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

}  // namespace

std::string ResourceListing::header() {
    char line[kLineSize];
    std::snprintf(line, sizeof line, "%-6s %6s  %-20s %6s  %s", "type", "id", "name", "size",
                  "contents");
    return line;
}

// snprintf cuts the columns at 511 characters, so a very long name can lose its tail; the contents
// are appended outside the buffer and stay whole.
std::string ResourceListing::line(const ResourceEntry& entry) {
    char line[kLineSize];
    std::snprintf(line, sizeof line, "'%s' %6d  %-20s %6zu  ",
                  ResourceFormat::TypeToString(entry.type).c_str(), entry.id, entry.name.c_str(),
                  entry.data.size());
    return line + contents(entry);
}

std::string ResourceListing::quoteString(const std::vector<uint8_t>& data) {
    size_t length = data.size();
    // Only one zero at the end is dropped: the bytes 61 00 00 give "a\x00".
    if (length > 0 && data[length - 1] == 0) length--;
    std::string out = "\"";
    for (size_t i = 0; i < length; i++) {
        // Bytes from 80 hex up fail the printable test whether char is signed or not, so they are
        // escaped too.
        const char c = static_cast<char>(data[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c >= kFirstPrintable && c <= kLastPrintable) {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", data[i]);
            out += escape;
        }
    }
    return out + "\"";
}

std::string ResourceListing::contents(const ResourceEntry& entry) {
    switch (entry.type) {
        case kTypeMime:
        case kTypeString:
            return quoteString(entry.data);
        case kTypeVersion: {
            AppVersion v;
            if (!ResourceFormat::DecodeVersion(entry.data, &v)) return "(not a version record)";
            // Null for a variety without a name; its number is printed then.
            const char* variety = ResourceFormat::VarietyName(v.variety);
            const std::vector<uint8_t> shortText(v.shortInfo.begin(), v.shortInfo.end());
            const std::vector<uint8_t> longText(v.longInfo.begin(), v.longInfo.end());
            return "version " + std::to_string(v.major) + "." + std::to_string(v.middle) + "." +
                   std::to_string(v.minor) + " " +
                   (variety ? variety : "variety-" + std::to_string(v.variety)) + " " +
                   std::to_string(v.internal) + " short " + quoteString(shortText) + " long " +
                   quoteString(longText);
        }
        case kTypeIcon:
        case kTypeMiniIcon: {
            // Rounding the root and squaring it again finds sizes that are not square: 1024 gives
            // 32, while 1000 also rounds to 32 but 32 * 32 differs.
            const auto side =
                static_cast<size_t>(std::lround(std::sqrt(double(entry.data.size()))));
            if (side == 0 || side * side != entry.data.size()) return "(not a square icon)";
            return "icon " + std::to_string(side) + "x" + std::to_string(side);
        }
        default:
            return "(data)";
    }
}

}  // namespace kit::tools

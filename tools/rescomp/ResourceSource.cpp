#include "ResourceSource.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "TerminalEscape.h"
#include "Translate.h"

namespace kit::tools {

using kit::storage::AppVersion;
using kit::storage::ResourceEntry;
using kit::storage::ResourceFormat;

namespace {

constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;
constexpr size_t kHexDigitsPerPixel = 2;
constexpr uint32_t kTypeIcon = 0x49434F4E;      // 'ICON'
constexpr uint32_t kTypeMiniIcon = 0x4D49434E;  // 'MICN'
constexpr int kLargeIconSide = 32;
constexpr int kMiniIconSide = 16;
constexpr int kMaxIconSide = 256;
constexpr int64_t kMaxIndex = 0xff;

// The quotes decide the kind: bare text is a word, single quotes make a type and double quotes a
// string. The readers test the kind, so a quoted number is not accepted where a number is
// expected.
struct Token {
    enum Kind { kWord, kType, kString } kind;
    std::string text;
};

class Parser {
public:
    Parser(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

    pentova::Result<std::vector<ResourceEntry>> run() {
        std::vector<ResourceEntry> entries;
        const pentova::Result<> read = readAll(&entries);
        if (!read)
            return pentova::failure(kit::EscapeForTerminal(name_) + ":" + std::to_string(line_) +
                                    ": " + read.error().reason);
        return entries;
    }

private:
    static tl::unexpected<pentova::Failure> fail(const std::string& why) {
        return pentova::failure(why);
    }

    pentova::Result<> readAll(std::vector<ResourceEntry>* entries) {
        std::vector<Token> tokens;
        for (;;) {
            const pentova::Result<bool> more = nextLine(&tokens);
            if (!more) return tl::unexpected(more.error());
            if (!*more) break;
            if (const pentova::Result<> read = readResource(tokens, entries); !read) return read;
        }
        if (pending_)
            return fail(pentova::format(pentova::tr("resource '%s' %d has no contents"),
                                        ResourceFormat::TypeToString(pending_type_).c_str(),
                                        static_cast<int>(pending_id_)));
        return {};
    }

    // The next line that holds tokens; false at the end of input.
    pentova::Result<bool> nextLine(std::vector<Token>* tokens) {
        std::string line;
        while (std::getline(in_, line)) {
            line_++;
            tokens->clear();
            if (const pentova::Result<> split = tokenize(line, tokens); !split)
                return tl::unexpected(split.error());
            if (!tokens->empty()) return true;
        }
        return false;
    }

    pentova::Result<> tokenize(const std::string& line, std::vector<Token>* tokens) {
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                i++;
            } else if (c == '#') {
                break;
            } else if (c == '"' || c == '\'') {
                std::string text;
                size_t j = i + 1;
                for (; j < line.size() && line[j] != c; j++) {
                    if (line[j] != '\\') {
                        text += line[j];
                        continue;
                    }
                    if (++j == line.size()) break;
                    switch (line[j]) {
                        case 'n':
                            text += '\n';
                            break;
                        case 't':
                            text += '\t';
                            break;
                        case '\\':
                        case '"':
                        case '\'':
                            text += line[j];
                            break;
                        default:
                            return fail(
                                pentova::format(pentova::tr("unknown escape \\%c"), line[j]));
                    }
                }
                if (j >= line.size()) return fail(pentova::tr("unterminated quote"));
                tokens->push_back({c == '"' ? Token::kString : Token::kType, text});
                i = j + 1;
            } else {
                size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
                       line[j] != '#')
                    j++;
                tokens->push_back({Token::kWord, line.substr(i, j - i)});
                i = j;
            }
        }
        return {};
    }

    // The whole text has to be a number in the given base; trailing characters or a value beyond
    // 64 bits give nullopt. from_chars takes no 0x prefix and no plus sign.
    static std::optional<int64_t> number(const std::string& text, int base) {
        int64_t value = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, value, base);
        if (ec != std::errc() || p != end) return std::nullopt;
        return value;
    }

    pentova::Result<> readResource(const std::vector<Token>& t,
                                   std::vector<ResourceEntry>* entries) {
        const std::string& keyword = t[0].text;
        if (t[0].kind != Token::kWord)
            return fail(pentova::tr("expected a keyword, found a quoted text"));
        if (keyword == "resource") return readHeader(t);
        if (!pending_)
            return fail(
                pentova::format(pentova::tr("'%s' outside a resource; start one with 'resource'"),
                                keyword.c_str()));
        ResourceEntry entry;
        entry.type = pending_type_;
        entry.id = pending_id_;
        entry.name = pending_name_;
        pentova::Result<> read;
        if (keyword == "string")
            read = readString(t, &entry);
        else if (keyword == "version")
            read = readVersion(t, &entry);
        else if (keyword == "icon")
            read = readIcon(t, &entry);
        else
            return fail(pentova::format(pentova::tr("unknown keyword '%s'"), keyword.c_str()));
        if (!read) return read;
        const auto key = std::make_pair(entry.type, entry.id);
        if (seen_.count(key))
            return fail(
                pentova::format(pentova::tr("duplicate resource '%s' %d (first on line %d)"),
                                ResourceFormat::TypeToString(entry.type).c_str(),
                                static_cast<int>(entry.id), static_cast<int>(seen_[key])));
        seen_[key] = pending_line_;
        pending_ = false;
        entries->push_back(std::move(entry));
        return {};
    }

    pentova::Result<> readHeader(const std::vector<Token>& t) {
        if (pending_)
            return fail(pentova::format(pentova::tr("resource '%s' %d has no contents"),
                                        ResourceFormat::TypeToString(pending_type_).c_str(),
                                        static_cast<int>(pending_id_)));
        if (t.size() != 4 || t[1].kind != Token::kType || t[2].kind != Token::kWord ||
            t[3].kind != Token::kString)
            return fail(pentova::tr("expected: resource 'TYPE' <id> \"<name>\""));
        if (!ResourceFormat::ParseType(t[1].text, &pending_type_))
            return fail(pentova::format(
                pentova::tr("unknown type '%s': a type is four printable characters"),
                t[1].text.c_str()));
        const auto id = number(t[2].text, kDecimalBase);
        if (!id || *id < std::numeric_limits<int32_t>::min() ||
            *id > std::numeric_limits<int32_t>::max())
            return fail(pentova::format(
                pentova::tr("bad id '%s': expected a 32-bit decimal number"), t[2].text.c_str()));
        if (t[3].text.size() > ResourceFormat::kMaxNameLength)
            return fail(pentova::format(pentova::tr("name longer than %zu bytes"),
                                        size_t{ResourceFormat::kMaxNameLength}));
        for (char c : t[3].text)
            if (c < ' ' || c > '~')
                return fail(pentova::tr("name holds a character that is not printable ASCII"));
        pending_id_ = static_cast<int32_t>(*id);
        pending_name_ = t[3].text;
        pending_line_ = line_;
        pending_ = true;
        return {};
    }

    pentova::Result<> readString(const std::vector<Token>& t, ResourceEntry* entry) {
        if (t.size() != 2 || t[1].kind != Token::kString)
            return fail(pentova::tr("expected: string \"<text>\""));
        entry->data.assign(t[1].text.begin(), t[1].text.end());
        entry->data.push_back(0);
        return {};
    }

    pentova::Result<> readVersion(const std::vector<Token>& t, ResourceEntry* entry) {
        if (t.size() != 6 || t[1].kind != Token::kWord || t[2].kind != Token::kWord ||
            t[3].kind != Token::kWord || t[4].kind != Token::kString || t[5].kind != Token::kString)
            return fail(pentova::tr(
                "expected: version <major>.<middle>.<minor> <variety> <internal> \"<short>\" "
                "\"<long>\""));
        AppVersion v;
        const std::string& dotted = t[1].text;
        const size_t a = dotted.find('.');
        const size_t b = a == std::string::npos ? a : dotted.find('.', a + 1);
        std::optional<int64_t> parts[3];
        if (b != std::string::npos) {
            parts[0] = number(dotted.substr(0, a), kDecimalBase);
            parts[1] = number(dotted.substr(a + 1, b - a - 1), kDecimalBase);
            parts[2] = number(dotted.substr(b + 1), kDecimalBase);
        }
        for (const auto& p : parts)
            if (!p || *p < 0 || *p > std::numeric_limits<uint32_t>::max())
                return fail(pentova::format(
                    pentova::tr("bad version number '%s': expected major.middle.minor"),
                    dotted.c_str()));
        v.major = static_cast<uint32_t>(*parts[0]);
        v.middle = static_cast<uint32_t>(*parts[1]);
        v.minor = static_cast<uint32_t>(*parts[2]);
        bool known = false;
        for (uint32_t i = 0; i < ResourceFormat::kVarietyCount; i++)
            if (t[2].text == ResourceFormat::VarietyName(i)) {
                v.variety = i;
                known = true;
            }
        if (!known)
            // TRANSLATORS: the varieties are keywords: keep them as they are.
            return fail(pentova::format(pentova::tr("unknown variety '%s': development, alpha, "
                                                    "beta, gamma, golden_master or final"),
                                        t[2].text.c_str()));
        const auto internal = number(t[3].text, kDecimalBase);
        if (!internal || *internal < 0 || *internal > std::numeric_limits<uint32_t>::max())
            return fail(
                pentova::format(pentova::tr("bad internal version '%s'"), t[3].text.c_str()));
        v.internal = static_cast<uint32_t>(*internal);
        if (t[4].text.size() >= ResourceFormat::kShortInfoSize)
            return fail(pentova::format(pentova::tr("short text longer than %zu bytes"),
                                        size_t{ResourceFormat::kShortInfoSize - 1}));
        if (t[5].text.size() >= ResourceFormat::kLongInfoSize)
            return fail(pentova::format(pentova::tr("long text longer than %zu bytes"),
                                        size_t{ResourceFormat::kLongInfoSize - 1}));
        v.shortInfo = t[4].text;
        v.longInfo = t[5].text;
        entry->data = ResourceFormat::EncodeVersion(v);
        return {};
    }

    pentova::Result<> readIcon(const std::vector<Token>& t, ResourceEntry* entry) {
        const auto side = t.size() == 2 && t[1].kind == Token::kWord
                              ? number(t[1].text, kDecimalBase)
                              : std::nullopt;
        if (!side || *side <= 0 || *side > kMaxIconSide)
            return fail(pentova::format(pentova::tr("expected: icon <side>, a side of 1 to %d"),
                                        static_cast<int>(kMaxIconSide)));
        const int expected = entry->type == kTypeIcon       ? kLargeIconSide
                             : entry->type == kTypeMiniIcon ? kMiniIconSide
                                                            : 0;
        if (expected != 0 && *side != expected)
            return fail(pentova::format(
                pentova::tr("wrong icon size %d: '%s' icons are %d x %d"), static_cast<int>(*side),
                ResourceFormat::TypeToString(entry->type).c_str(), expected, expected));
        const int n = static_cast<int>(*side);
        std::vector<Token> row;
        for (int y = 0; y < n; y++) {
            const pentova::Result<bool> more = nextLine(&row);
            if (!more) return tl::unexpected(more.error());
            if (!*more)
                return fail(pentova::format(pentova::tr("icon ends after %d of %d rows"), y, n));
            if (static_cast<int>(row.size()) != n)
                return fail(pentova::format(pentova::tr("icon row %d has %zu pixels, expected %d"),
                                            y + 1, row.size(), n));
            for (const Token& px : row) {
                const auto index = px.kind == Token::kWord && px.text.size() == kHexDigitsPerPixel
                                       ? number(px.text, kHexBase)
                                       : std::nullopt;
                if (!index || *index < 0 || *index > kMaxIndex)
                    return fail(pentova::format(
                        pentova::tr("bad hex pixel '%s': expected a colour-map index 00 to ff"),
                        px.text.c_str()));
                entry->data.push_back(static_cast<uint8_t>(*index));
            }
        }
        return {};
    }

    std::istream& in_;
    std::string name_;
    int line_ = 0;
    // True between a header and its contents; the pending type, id, name and line describe a
    // resource only while it is set.
    bool pending_ = false;
    uint32_t pending_type_ = 0;
    int32_t pending_id_ = 0;
    std::string pending_name_;
    // The header's line, kept because line_ has moved on by the time the entry is stored.
    int pending_line_ = 0;
    std::map<std::pair<uint32_t, int32_t>, int> seen_;
};

}  // namespace

pentova::Result<std::vector<ResourceEntry>> ResourceSource::parse(std::istream& in,
                                                                  const std::string& name) {
    return Parser(in, name).run();
}

}  // namespace kit::tools

#include "PoCatalogue.h"

#include <fstream>

namespace {

// The text of a quoted line, escapes resolved; false when not quoted.
bool unquote(const std::string& line, size_t from, std::string* out) {
    const size_t open = line.find('"', from);
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) return false;
    for (size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < close) {
            c = line[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        *out += c;
    }
    return true;
}

}  // namespace

bool PoCatalogue::read(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    entries_.clear();
    header_.clear();
    Entry entry;
    std::string* field = nullptr;  // what a continuation line adds to
    bool started = false;
    auto flush = [&] {
        if (!started) return;
        if (entry.id.empty() && entry.context.empty()) {
            header_ = entry.texts.empty() ? "" : entry.texts[0];
        } else {
            entries_[{entry.context, entry.id}] = entry;
        }
        entry = Entry();
        started = false;
        field = nullptr;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            flush();
            continue;
        }
        if (line.rfind("#~", 0) == 0) continue;  // obsolete
        if (line.rfind("#,", 0) == 0) {
            if (started && entry.texts.size()) flush();
            entry.fuzzy = entry.fuzzy || line.find("fuzzy") != std::string::npos;
            entry.cFormat = entry.cFormat || line.find(" c-format") != std::string::npos;
            continue;
        }
        if (line[0] == '#') continue;
        std::string text;
        if (line[0] == '"') {
            if (!field || !unquote(line, 0, &text)) {
                *error = path + ":" + std::to_string(number) + ": a string belongs to nothing";
                return false;
            }
            *field += text;
            continue;
        }
        const size_t space = line.find(' ');
        const std::string keyword = line.substr(0, space);
        if (space == std::string::npos || !unquote(line, space, &text)) {
            *error = path + ":" + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
        if (keyword == "msgctxt" || (keyword == "msgid" && !entry.texts.empty())) {
            if (!entry.texts.empty()) flush();
        }
        if (!started) entry.line = number;
        started = true;
        if (keyword == "msgctxt") {
            field = &entry.context;
        } else if (keyword == "msgid") {
            field = &entry.id;
        } else if (keyword == "msgid_plural") {
            field = &entry.plural;
        } else if (keyword.rfind("msgstr", 0) == 0) {
            entry.texts.emplace_back();
            field = &entry.texts.back();
        } else {
            *error = path + ":" + std::to_string(number) + ": unknown keyword " + keyword;
            return false;
        }
        *field = text;
    }
    flush();
    return true;
}

std::string PoCatalogue::header(const std::string& field) const {
    const std::string key = field + ": ";
    const size_t at = header_.find(key);
    if (at == std::string::npos) return {};
    const size_t end = header_.find('\n', at);
    return header_.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
}

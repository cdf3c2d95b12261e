/*
 * Fills each line with as many words as its measured width allows, and cuts a word only when it is
 * too wide for a line by itself.
 */
#include "TextWrap.h"

#include <View.h>

namespace {

// Bytes of `word` that fit in `width`, whole UTF-8 characters only.
size_t fitting(const BView& view, const std::string& word, float width) {
    // Bytes of the form 10xxxxxx continue a character, so no cut is tried before them: for a
    // two-byte letter only i = 2 is measured.
    size_t fit = 0;
    for (size_t i = 1; i <= word.size(); ++i) {
        if (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) continue;
        if (view.StringWidth(word.c_str(), static_cast<int32>(i)) > width) break;
        fit = i;
    }
    // At least 1, so that the loop in lines() shortens the word each time and ends.
    return fit == 0 ? 1 : fit;
}

}  // namespace

std::vector<std::string> TextWrap::lines(const BView& view, const std::string& text, float width) {
    std::vector<std::string> out;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // Runs of spaces give empty words, which are dropped.
        if (word.empty()) continue;
        std::string joined = line.empty() ? word : line + " " + word;
        if (view.StringWidth(joined.c_str()) <= width) {
            line = std::move(joined);
            continue;
        }
        if (!line.empty()) out.push_back(line);
        while (view.StringWidth(word.c_str()) > width) {
            const size_t fit = fitting(view, word, width);
            out.push_back(word.substr(0, fit));
            word.erase(0, fit);
        }
        // The rest of a cut word starts a line that later words may still join.
        line = word;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

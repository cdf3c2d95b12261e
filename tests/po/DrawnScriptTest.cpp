// Every translation as the renderer draws it, in the faces the programs use:
// no character comes out as a font's missing-glyph box (the fallback finds a
// font for kana, kanji and the rest), and Arabic has its letters joined and
// laid out right to left.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Fonts.h"
#include "PoCatalogue.h"
#include "TextFace.h"

namespace {

using kit::render::FontFace;
using kit::render::Fonts;
using kit::render::FontStyle;
using kit::render::TextFace;

constexpr float kTextPixels = 12;
constexpr FontStyle kFaces[] = {{FontFace::Plain, kTextPixels}, {FontFace::Bold, kTextPixels}};

// Each line of every translation: texts are split at line breaks and at the
// '|' between parts before they are drawn.
std::vector<std::string> Lines(const std::string& poPath) {
    PoCatalogue po;
    std::string error;
    EXPECT_TRUE(po.read(poPath, &error)) << error;
    std::vector<std::string> lines;
    for (const auto& [key, entry] : po.entries()) {
        for (const std::string& text : entry.texts) {
            size_t start = 0;
            for (size_t i = 0; i <= text.size(); ++i) {
                if (i < text.size() && text[i] != '\n' && text[i] != '|' && text[i] != '\t')
                    continue;
                if (i > start) lines.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
    }
    return lines;
}

std::string PoPath(const std::string& language) {
    return std::string(PENTOVA_PO_DIR) + "/" + language + ".po";
}

class DrawnScript : public testing::TestWithParam<std::string> {};

TEST_P(DrawnScript, NoCharacterIsABox) {
    const std::vector<std::string> lines = Lines(PoPath(GetParam()));
    ASSERT_FALSE(lines.empty());
    std::map<std::string, std::string> boxed;  // line -> its characters drawn as boxes
    for (const FontStyle& face : kFaces) {
        for (const std::string& line : lines) {
            const std::vector<char32_t> text = TextFace::Characters(line);
            const auto glyphs = Fonts::Get().Glyphs(face, line);
            ASSERT_FALSE(glyphs.empty()) << "'" << line << "' draws nothing";
            for (const Fonts::DrawnGlyph& glyph : glyphs) {
                if (glyph.index != 0) continue;
                char code[16];
                std::snprintf(code, sizeof code, " U+%04X",
                              static_cast<unsigned>(text.at(glyph.character)));
                boxed[line] += code;
            }
        }
    }
    for (const auto& [line, codes] : boxed) ADD_FAILURE() << "'" << line << "' boxes" << codes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, DrawnScript, testing::Values(PENTOVA_LANGUAGE_LIST),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// How an Arabic letter joins its neighbours (Unicode's joining types, for the
// letters of the Arabic block).
// The tatweel causes joins but has one form only.
enum class Joining { None, Right, Dual, Causing, Transparent };

Joining JoiningOf(char32_t c) {
    if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return Joining::Transparent;  // marks
    switch (c) {
        case 0x0640:
            return Joining::Causing;
        case 0x0621:  // hamza
            return Joining::None;
        case 0x0622:
        case 0x0623:
        case 0x0624:
        case 0x0625:
        case 0x0627:  // alefs, waw with hamza
        case 0x0629:  // teh marbuta
        case 0x062F:
        case 0x0630:
        case 0x0631:
        case 0x0632:  // dal, thal, reh, zain
        case 0x0648:  // waw
            return Joining::Right;
        default:
            break;
    }
    if ((c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3 && c != 0x06D4))
        return Joining::Dual;
    return Joining::None;
}

bool ArabicLetter(char32_t c) {
    const Joining j = JoiningOf(c);
    return j == Joining::Right || j == Joining::Dual || j == Joining::Causing;
}

bool JoinsForward(char32_t c) {
    const Joining j = JoiningOf(c);
    return j == Joining::Dual || j == Joining::Causing;
}

bool LatinLetter(char32_t c) { return c < 0x80 && (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// For each character, where its own glyph is drawn; -1 for one drawn only
// as part of another's (a ligature) or not at all.
struct Drawn {
    std::vector<int> x;
    std::vector<unsigned> glyph;
};

Drawn Lay(const FontStyle& face, const std::string& line, size_t length) {
    Drawn drawn{std::vector<int>(length, -1), std::vector<unsigned>(length, 0)};
    for (const Fonts::DrawnGlyph& g : Fonts::Get().Glyphs(face, line)) {
        if (g.character >= length || drawn.x[g.character] >= 0) continue;
        drawn.x[g.character] = g.x;
        drawn.glyph[g.character] = g.index;
    }
    return drawn;
}

// The letter's glyph drawn on its own: its isolated form.
unsigned Isolated(const FontStyle& face, char32_t c) {
    std::string utf8;
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
    const auto glyphs = Fonts::Get().Glyphs(face, utf8);
    return glyphs.empty() ? 0 : glyphs.front().index;
}

// The line's first fault as drawn in face: a letter between joining
// neighbours drawn in its isolated form, or one not left of the letter before
// it (in a right-to-left line all its Arabic, in a left-to-right one each
// word's); empty when none. Counts the letters that join.
std::string ArabicFault(const FontStyle& face, const std::string& line, int* joins) {
    const std::vector<char32_t> text = TextFace::Characters(line);
    const Drawn drawn = Lay(face, line, text.size());
    // The letters each side of a character, marks skipped.
    auto neighbour = [&](size_t i, int step) -> char32_t {
        for (long k = static_cast<long>(i) + step; k >= 0 && k < static_cast<long>(text.size());
             k += step)
            if (JoiningOf(text[static_cast<size_t>(k)]) != Joining::Transparent)
                return text[static_cast<size_t>(k)];
        return 0;
    };
    bool rightToLeft = false;  // the paragraph's direction: its first strong letter's
    for (char32_t c : text) {
        if (ArabicLetter(c) || LatinLetter(c)) {
            rightToLeft = ArabicLetter(c);
            break;
        }
    }
    size_t previous = text.size();  // the last Arabic letter drawn on its own
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (!ArabicLetter(c)) {
            if (!rightToLeft && JoiningOf(c) != Joining::Transparent) previous = text.size();
            continue;
        }
        if (drawn.x[i] < 0) continue;
        const bool joinsBefore = JoinsForward(neighbour(i, -1));
        const bool joinsAfter = JoinsForward(c) && ArabicLetter(neighbour(i, +1));
        if ((joinsBefore || joinsAfter) && JoiningOf(c) != Joining::Causing) {
            ++*joins;
            if (drawn.glyph[i] == Isolated(face, c))
                return "letter " + std::to_string(i) + " is drawn unjoined";
        }
        if (previous < text.size() && drawn.x[i] >= drawn.x[previous])
            return "letter " + std::to_string(i) + " is not left of letter " +
                   std::to_string(previous);
        previous = i;
    }
    return {};
}

TEST(DrawnArabic, LettersJoinAndRunRightToLeft) {
    const std::vector<std::string> lines = Lines(PoPath("ar"));
    ASSERT_FALSE(lines.empty());
    int joins = 0;
    for (const FontStyle& face : kFaces) {
        for (const std::string& line : lines) {
            const std::string fault = ArabicFault(face, line, &joins);
            EXPECT_EQ(fault, "") << "'" << line << "'";
        }
    }
    EXPECT_GT(joins, 0);  // the check above saw joined text at all
}

}  // namespace

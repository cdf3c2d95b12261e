// Every shipped catalogue against the template the build made from the
// sources: every message translated, and every translation taking the same
// printf arguments as its English, so no text shows a stray %d or crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "PoCatalogue.h"

namespace {

// "Die %1$d: %2$s" -> {"1d", "2s"}; "%d of %d" -> {"1d", "2d"}. Sorted, so a
// translation may reorder positional arguments.
std::vector<std::string> Arguments(const std::string& text) {
    std::vector<std::string> out;
    int next = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        int position = 0;
        size_t digits = j;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
            ++digits;
        if (digits > j && digits < text.size() && text[digits] == '$') {
            position = std::stoi(text.substr(j, digits - j));
            j = digits + 1;
        }
        while (j < text.size() && std::strchr("-+ #0'I.*0123456789hlLqjzt", text[j])) ++j;
        if (j >= text.size()) {
            out.push_back("?");
            break;
        }
        out.push_back(std::to_string(position ? position : next++) + text[j]);
        i = j;
    }
    std::sort(out.begin(), out.end());
    return out;
}

int Count(const std::string& text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int Paragraphs(const std::string& text) {
    int n = 0;
    for (size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2))
        ++n;
    return n;
}

int PluralForms(const PoCatalogue& po) {
    const std::string forms = po.header("Plural-Forms");
    const size_t at = forms.find("nplurals=");
    return at == std::string::npos ? 0 : std::atoi(forms.c_str() + at + 9);
}

class CatalogueTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pot_.read(PENTOVA_POT, &error)) << error;
        ASSERT_TRUE(po_.read(std::string(PENTOVA_PO_DIR) + "/" + GetParam() + ".po", &error))
            << error;
    }
    PoCatalogue pot_, po_;
};

TEST_P(CatalogueTest, EveryMessageIsTranslated) {
    ASSERT_GT(pot_.entries().size(), 0u);
    const int forms = PluralForms(po_);
    ASSERT_GT(forms, 0) << "no Plural-Forms header";
    EXPECT_EQ(po_.header("Language"), GetParam());
    for (const auto& [key, english] : pot_.entries()) {
        const std::string where = "msgctxt '" + key.first + "' msgid '" + key.second + "'";
        const auto found = po_.entries().find(key);
        if (found == po_.entries().end()) {
            ADD_FAILURE() << "missing: " << where;
            continue;
        }
        const PoCatalogue::Entry& e = found->second;
        EXPECT_FALSE(e.fuzzy) << "fuzzy: " << where;
        EXPECT_EQ(e.plural, english.plural) << where;
        EXPECT_EQ(static_cast<int>(e.texts.size()), english.plural.empty() ? 1 : forms) << where;
        for (const std::string& text : e.texts)
            EXPECT_FALSE(text.empty()) << "untranslated: " << where;
    }
}

TEST_P(CatalogueTest, TranslationsTakeTheSameArguments) {
    for (const auto& [key, english] : pot_.entries()) {
        const auto found = po_.entries().find(key);
        if (found == po_.entries().end()) continue;
        const std::string where = "msgid '" + key.second + "'";
        const PoCatalogue::Entry& e = found->second;
        const std::vector<std::string> wanted = Arguments(english.id);
        for (const std::string& text : e.texts) {
            if (text.empty()) continue;
            if (english.cFormat) {
                std::vector<std::string> got = Arguments(text);
                // A plural form for one number may spell the count out ("two dice").
                if (!english.plural.empty() && got.size() + 1 == wanted.size()) {
                    std::vector<std::string> dropped;
                    std::set_difference(wanted.begin(), wanted.end(), got.begin(), got.end(),
                                        std::back_inserter(dropped));
                    if (dropped.size() == 1 && dropped[0].back() == 'd') got = wanted;
                }
                EXPECT_EQ(got, wanted) << where << " -> '" << text << "'";
            }
            // Parts split on '|', paragraphs and the ends' line breaks survive;
            // lines within a paragraph may be wrapped anew.
            EXPECT_EQ(Count(text, '|'), Count(english.id, '|')) << where << " -> '" << text << "'";
            EXPECT_EQ(Paragraphs(text), Paragraphs(english.id)) << where << " -> '" << text << "'";
            EXPECT_EQ(text.back() == '\n', english.id.back() == '\n') << where;
            EXPECT_EQ(text.front() == '\n', english.id.front() == '\n') << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CatalogueTest, testing::Values(PENTOVA_LANGUAGE_LIST),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace

#include "LanguageRun.h"

#include <gtest/gtest.h>

#include <set>

#include "EnvSetting.h"
#include "Locale.h"
#include "ShownText.h"

namespace {
// A whole game shows far more texts than this; fewer means the run broke off.
constexpr size_t kFewestTexts = 100;

std::vector<std::string> PlayIn(const char* language, const LanguageRun::Play& play) {
    EnvSetting setting("LANGUAGE", language);
    pentova::Locale::setUp();
    return play();
}
}  // namespace

void LanguageRun::ExpectNoEnglish(const std::string& language, const Play& play) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "C.UTF-8");
    const std::vector<std::string> english = PlayIn(nullptr, play);
    const std::vector<std::string> translated = PlayIn(language.c_str(), play);
    EnvSetting reset("LANGUAGE", nullptr);
    pentova::Locale::setUp();
    ASSERT_GT(english.size(), kFewestTexts);
    const auto kept = ShownText::KeptWords(std::string(PENTOVA_PO_DIR) + "/" + language + ".po");
    const std::vector<std::string> found = ShownText::Untranslated(english, translated, kept);
    for (const std::string& text : std::set<std::string>(found.begin(), found.end()))
        ADD_FAILURE() << "shown in English: '" << text << "'";
}

// Which language the environment chooses, and that the choice reaches the
// build tree's catalogues.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "EnvSetting.h"
#include "Locale.h"
#include "Translate.h"

namespace {

using pentova::Locale;

struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;  // "" for English
};

class LanguageChoice : public testing::TestWithParam<Case> {};

TEST_P(LanguageChoice, FollowsGettextsOrder) {
    const Case& c = GetParam();
    Locale::Environment env;
    env.language = c.language;
    env.lcAll = c.lcAll;
    env.lcMessages = c.lcMessages;
    env.lang = c.lang;
    EXPECT_EQ(Locale::languagesFor(env), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageChoice,
    testing::Values(
        Case{nullptr, nullptr, nullptr, nullptr, ""},              // nothing set
        Case{nullptr, nullptr, nullptr, "C", ""},                  // C
        Case{nullptr, nullptr, nullptr, "C.UTF-8", ""},            // C.UTF-8
        Case{nullptr, nullptr, nullptr, "POSIX", ""},              // POSIX
        Case{nullptr, nullptr, nullptr, "en_US.UTF-8", ""},        // English
        Case{nullptr, nullptr, nullptr, "en", ""},                 // English
        Case{"de", nullptr, nullptr, nullptr, "de"},               // LANGUAGE alone
        Case{"de", nullptr, nullptr, "C.UTF-8", "de"},             // LANGUAGE over C.UTF-8
        Case{"de", nullptr, nullptr, "C", ""},                     // an explicit C wins
        Case{"de", "POSIX", nullptr, "fr_FR.UTF-8", ""},           // so does LC_ALL
        Case{"fr:de", nullptr, nullptr, "en_GB.UTF-8", "fr:de"},   // the list
        Case{"en:de", nullptr, nullptr, "de_DE.UTF-8", ""},        // English first
        Case{"", nullptr, nullptr, "ja_JP.UTF-8", "ja_JP.UTF-8"},  // empty LANGUAGE
        Case{nullptr, nullptr, "es_ES.UTF-8", "en_US.UTF-8", "es_ES.UTF-8"},  // LC_MESSAGES
        Case{nullptr, "ar_EG.UTF-8", "es_ES.UTF-8", "de_DE", "ar_EG.UTF-8"},  // LC_ALL first
        Case{nullptr, nullptr, nullptr, "english", "english"}));  // no English prefix rule

// The whole path: environment, setlocale, the build tree's catalogue.
class LocaleSetUp : public testing::Test {
protected:
    void TearDown() override {
        unsetenv("LANGUAGE");
        Locale::setUp();
    }
};

TEST_F(LocaleSetUp, LanguageAloneTranslatesWithoutAnInstalledLocale) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
    EnvSetting language("LANGUAGE", "de");
    Locale::setUp();
    EXPECT_TRUE(Locale::translating());
    EXPECT_STRNE(pentova::tr("New Game"), "New Game");
}

TEST_F(LocaleSetUp, ALocaleMissingFromTheSystemStillTranslates) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
        language("LANGUAGE", nullptr);
    EnvSetting lang("LANG", "fr_FR.UTF-8");
    Locale::setUp();
    EXPECT_STRNE(pentova::tr("New Game"), "New Game");
}

TEST_F(LocaleSetUp, EnglishLooksNothingUp) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", "de");
    EnvSetting lang("LANG", "C");
    Locale::setUp();
    EXPECT_FALSE(Locale::translating());
    const char* msgid = "New Game";
    EXPECT_EQ(pentova::tr(msgid), msgid);
    EXPECT_STREQ(pentova::trn("%d die", "%d dice", 1), "%d die");
    EXPECT_STREQ(pentova::trn("%d die", "%d dice", 2), "%d dice");
}

TEST_F(LocaleSetUp, PluralsFollowTheLanguagesRule) {
    EnvSetting all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
    EnvSetting language("LANGUAGE", "fr");
    Locale::setUp();
    // French uses the singular for 0 and 1.
    const char* zero = pentova::trn("held %1$s, rolled %2$d die", "held %1$s, rolled %2$d dice", 0);
    const char* one = pentova::trn("held %1$s, rolled %2$d die", "held %1$s, rolled %2$d dice", 1);
    const char* two = pentova::trn("held %1$s, rolled %2$d die", "held %1$s, rolled %2$d dice", 2);
    EXPECT_STREQ(zero, one);
    EXPECT_STRNE(one, two);
}

TEST(CatalogueDirectory, IsTheBuildTreesForAProgramRunFromIt) {
    EXPECT_EQ(Locale::catalogueDirectory(), PENTOVA_BUILD_LOCALEDIR);
}

}  // namespace

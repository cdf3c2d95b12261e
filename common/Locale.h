#ifndef PENTOVA_COMMON_LOCALE_H
#define PENTOVA_COMMON_LOCALE_H

#include <string>

namespace pentova {

// Which language the programs speak, chosen once at start from the
// environment as gettext reads it: LANGUAGE (a list, "de:fr"), else the first
// set of LC_ALL, LC_MESSAGES and LANG. An explicit C or POSIX locale means the
// untranslated English, as in gettext, whatever LANGUAGE says; so does a
// language list that starts with English. With LANG unset or C.UTF-8,
// LANGUAGE alone chooses; a locale that names a language not installed on the
// system (no locale-gen for it) is still translated.
//
// English touches neither the C locale nor any catalogue: the programs start
// exactly as without translations.
class Locale {
public:
    static constexpr const char* kTextDomain = "pentova";

    // In main before any thread starts (it may set LANGUAGE). Again in tests,
    // after changing the environment.
    static void setUp();

    static bool translating() { return translating_; }

    // What the environment asks for, as in setUp(): empty for English, else the
    // language list gettext is to follow.
    struct Environment {
        const char* language = nullptr;    // LANGUAGE
        const char* lcAll = nullptr;       // LC_ALL
        const char* lcMessages = nullptr;  // LC_MESSAGES
        const char* lang = nullptr;        // LANG
    };
    static std::string languagesFor(const Environment& env);

    // Where the catalogues are: the build tree's for a program run from it,
    // else beside the installed program (relative to its directory).
    static std::string catalogueDirectory();

private:
    static bool translating_;
};

}  // namespace pentova

#endif

#ifndef PENTOVA_TESTS_PO_LANGUAGERUN_H
#define PENTOVA_TESTS_PO_LANGUAGERUN_H

// One program's run in English and again in a shipped language; every text the
// English run showed that the translated run shows unchanged is a failure.

#include <functional>
#include <string>
#include <vector>

class LanguageRun {
public:
    using Play = std::function<std::vector<std::string>()>;

    // play runs the program once and returns every text it showed.
    static void ExpectNoEnglish(const std::string& language, const Play& play);
};

#endif

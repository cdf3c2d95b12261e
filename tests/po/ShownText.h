#ifndef PENTOVA_TESTS_PO_SHOWNTEXT_H
#define PENTOVA_TESTS_PO_SHOWNTEXT_H

// Every text a window shows or gives a screen reader, for comparing a run in
// English with one in another language.

#include <set>
#include <string>
#include <vector>

class BWindow;

class ShownText {
public:
    // The title, then each node of the window's accessible tree: its name,
    // description and text; and each label and string view, hidden or not.
    static std::vector<std::string> Of(BWindow* window);

    // Texts of the English run the translated run shows too, that carry a word: a word is a run of
    // two or more letters (so dice drawn with 'o' and key names are not), and words a catalogue
    // deliberately keeps as in English ("Bonus" in German) do not count. Each entry is "english
    // text" for the failure message.
    static std::vector<std::string> Untranslated(const std::vector<std::string>& english,
                                                 const std::vector<std::string>& translated,
                                                 const std::set<std::string>& keptWords);

    // The words of the msgstrs equal to their msgids in the po file at path.
    static std::set<std::string> KeptWords(const std::string& poPath);

    static std::vector<std::string> Words(const std::string& text);
};

#endif

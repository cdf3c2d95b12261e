#include "ShownText.h"

#include <Button.h>
#include <Control.h>
#include <StringView.h>
#include <View.h>
#include <Window.h>

#include "AccessBuilder.h"
#include "PoCatalogue.h"

namespace {

void Visit(BView* view, std::vector<std::string>& out) {
    if (auto* control = dynamic_cast<BControl*>(view)) out.push_back(control->Label());
    if (auto* label = dynamic_cast<BStringView*>(view)) out.push_back(label->Text());
    for (int32 i = 0; i < view->CountChildren(); ++i) Visit(view->ChildAt(i), out);
}

// Letters: ASCII ones, and any byte of a multi-byte UTF-8 character (every
// script the catalogues use other than Latin is outside ASCII).
bool IsLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

}  // namespace

std::vector<std::string> ShownText::Of(BWindow* window) {
    std::vector<std::string> out;
    window->Lock();
    out.push_back(window->Title());
    const std::shared_ptr<kit::AccessTree> tree = kit::AccessBuilder::Build(*window);
    for (const kit::AccessNode& node : tree->nodes) {
        out.push_back(node.name);
        out.push_back(node.description);
        out.push_back(node.text);
    }
    for (int32 i = 0; i < window->CountChildren(); ++i) Visit(window->ChildAt(i), out);
    window->Unlock();
    return out;
}

std::vector<std::string> ShownText::Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsLetter(static_cast<unsigned char>(text[i]))) {
            word += text[i];
            continue;
        }
        if (word.size() >= 2) words.push_back(word);
        word.clear();
    }
    return words;
}

std::vector<std::string> ShownText::Untranslated(const std::vector<std::string>& english,
                                                 const std::vector<std::string>& translated,
                                                 const std::set<std::string>& keptWords) {
    // By text, not by place: a translation may wrap into more or fewer lines.
    const std::set<std::string> shown(translated.begin(), translated.end());
    std::vector<std::string> out;
    for (const std::string& text : english) {
        if (!shown.count(text)) continue;
        for (const std::string& word : Words(text)) {
            if (keptWords.count(word)) continue;
            out.push_back(text);
            break;
        }
    }
    return out;
}

std::set<std::string> ShownText::KeptWords(const std::string& poPath) {
    PoCatalogue po;
    std::string error;
    std::set<std::string> kept;
    if (!po.read(poPath, &error)) return kept;
    for (const auto& [key, entry] : po.entries()) {
        for (const std::string& text : entry.texts) {
            if (text != key.second && text != entry.plural) continue;
            for (const std::string& word : Words(text)) kept.insert(word);
        }
    }
    return kept;
}

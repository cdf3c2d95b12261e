#include <InterfaceDefs.h>
#include <View.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Languages written right to left, by their ISO 639 codes.
constexpr const char* kRightToLeft[] = {"ar", "he", "iw", "fa", "ur",  "yi",
                                        "ps", "sd", "ug", "dv", "ckb", "syr"};

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

bool ui_right_to_left() {
    const char* locale = Variable("LC_ALL");
    if (locale == nullptr) locale = Variable("LC_MESSAGES");
    if (locale == nullptr) locale = Variable("LANG");
    if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        return false;
    const char* language = Variable("LANGUAGE");
    std::string first = language != nullptr ? language : locale;
    first = first.substr(0, first.find_first_of(":_.@"));
    for (const char* code : kRightToLeft)
        if (first == code) return true;
    return false;
}

void ui_mirror_children(BView* parent) {
    const float width = parent->Bounds().right;
    for (int32 i = 0; i < parent->CountChildren(); ++i) {
        BView* child = parent->ChildAt(i);
        const BRect frame = child->Frame();
        child->MoveTo(width - frame.right, frame.top);
        ui_mirror_children(child);
    }
}

rgb_color ui_color(int32 which) {
    switch (which) {
        case B_PANEL_BACKGROUND_COLOR:
            return {216, 216, 216, 255};
        case B_MENU_BACKGROUND_COLOR:
            return {216, 216, 216, 255};
        case B_WINDOW_TAB_COLOR:
            return {255, 203, 0, 255};
        case B_KEYBOARD_NAVIGATION_COLOR:
            return {0, 0, 229, 255};
        case B_DESKTOP_COLOR:
            return {51, 102, 152, 255};
        default:
            return {0, 0, 0, 255};
    }
}

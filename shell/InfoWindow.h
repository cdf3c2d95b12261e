#ifndef PENTOVA_SHELL_INFOWINDOW_H
#define PENTOVA_SHELL_INFOWINDOW_H

#include <Window.h>

#include <string>
#include <vector>

class BHandler;
class BMessage;

namespace pentova::shell {

// A window of text columns and a row of buttons under them, each sized from
// its text as the open driver measures it: the help and the about window.
// Escape and Ctrl+W close it, Ctrl+Q quits the program.
class InfoWindow : public BWindow {
public:
    struct Button {
        std::string label;
        BMessage* message;  // owned by the button
        BHandler* target;   // null: closes this window
    };

    InfoWindow(BPoint where, const char* title, const std::vector<std::string>& columns,
               const std::vector<Button>& buttons);

    static constexpr float kMargin = 12;
    static constexpr float kColumnGap = 24;
    static constexpr float kButtonHeight = 24;
    static constexpr float kButtonPadding = 16;  // each side of a label
    static constexpr float kButtonGap = 8;

private:
    // Where everything goes, in window coordinates, from the measured text.
    struct Layout {
        std::vector<BRect> columns;
        std::vector<BRect> buttons;
        BRect bounds;
    };
    static Layout measure(const std::vector<std::string>& columns,
                          const std::vector<Button>& buttons);
    InfoWindow(BPoint where, const char* title, const std::vector<std::string>& columns,
               const std::vector<Button>& buttons, const Layout& layout);
};

}  // namespace pentova::shell

#endif

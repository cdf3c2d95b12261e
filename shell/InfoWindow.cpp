#include "InfoWindow.h"

#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <StringView.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pentova::shell {

namespace {
const rgb_color kPanelColor = {219, 219, 219, 255};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

float columnWidth(const std::string& text) {
    float widest = 0;
    for (const std::string& line : lines(text))
        widest = std::max(widest, be_plain_font->StringWidth(line.c_str()));
    return std::ceil(widest);
}

float lineSkip() {
    font_height height{};
    be_plain_font->GetHeight(&height);
    return std::ceil(height.ascent + height.descent + height.leading);
}

float columnHeight(const std::string& text) {
    return lineSkip() * static_cast<float>(std::max<size_t>(1, lines(text).size()));
}

}  // namespace

InfoWindow::Layout InfoWindow::measure(const std::vector<std::string>& columns,
                                       const std::vector<Button>& buttons) {
    Layout layout;
    float x = kMargin;
    float textBottom = kMargin;
    for (const std::string& column : columns) {
        const float width = columnWidth(column);
        const float height = columnHeight(column);
        layout.columns.emplace_back(x, kMargin, x + width, kMargin + height);
        x += width + kColumnGap;
        textBottom = std::max(textBottom, kMargin + height);
    }
    std::vector<float> widths;
    float rowWidth = 0;
    for (const Button& button : buttons) {
        widths.push_back(std::ceil(be_plain_font->StringWidth(button.label.c_str())) +
                         2 * kButtonPadding);
        rowWidth += widths.back() + (widths.size() > 1 ? kButtonGap : 0);
    }
    const float right = std::max(x - kColumnGap, kMargin + rowWidth) + kMargin;
    const float buttonTop = textBottom + kMargin;
    // The row ends at the right margin.
    float left = right - kMargin - rowWidth;
    for (float width : widths) {
        layout.buttons.emplace_back(left, buttonTop, left + width, buttonTop + kButtonHeight);
        left += width + kButtonGap;
    }
    layout.bounds = BRect(0, 0, right, buttonTop + kButtonHeight + kMargin);
    return layout;
}

InfoWindow::InfoWindow(BPoint where, const char* title, const std::vector<std::string>& columns,
                       const std::vector<Button>& buttons)
    : InfoWindow(where, title, columns, buttons, measure(columns, buttons)) {}

InfoWindow::InfoWindow(BPoint where, const char* title, const std::vector<std::string>& columns,
                       const std::vector<Button>& buttons, const Layout& layout)
    : BWindow(layout.bounds.OffsetByCopy(where.x, where.y), title, B_TITLED_WINDOW,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE) {
    auto* panel = new BView(layout.bounds, "panel", B_FOLLOW_ALL, B_WILL_DRAW);
    panel->SetViewColor(kPanelColor);
    AddChild(panel);
    // A label a line: each is read out on its own.
    const float skip = lineSkip();
    for (size_t i = 0; i < columns.size(); ++i) {
        float top = layout.columns[i].top;
        for (const std::string& line : lines(columns[i])) {
            const BRect frame(layout.columns[i].left, top, layout.columns[i].right, top + skip - 1);
            panel->AddChild(new BStringView(frame, "line", line.c_str()));
            top += skip;
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& wanted = buttons[i];
        BMessage* message =
            wanted.message != nullptr ? wanted.message : new BMessage(B_QUIT_REQUESTED);
        auto* button =
            new BButton(layout.buttons[i], wanted.label.c_str(), wanted.label.c_str(), message);
        if (wanted.target != nullptr)
            button->SetTarget(wanted.target);
        else
            button->SetTarget(this);
        panel->AddChild(button);
        // The last button is the default one, as in an alert.
        if (i + 1 == buttons.size()) button->MakeDefault(true);
    }
    // Read from the right in a right-to-left language: the columns, then the buttons.
    if (ui_right_to_left()) ui_mirror_children(panel);
    AddShortcut(B_ESCAPE, 0, new BMessage(B_QUIT_REQUESTED));
    AddShortcut('w', B_CONTROL_KEY, new BMessage(B_QUIT_REQUESTED));
    AddShortcut('q', B_CONTROL_KEY, new BMessage(B_QUIT_REQUESTED), be_app);
}

}  // namespace pentova::shell

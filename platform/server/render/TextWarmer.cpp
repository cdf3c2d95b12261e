/*
 * Walks a draw list and asks Fonts for the line images of its text, button and string ops,
 * dropping the results; only text ops marked multiline are split at newlines.
 */
#include "TextWarmer.h"

#include <string_view>
#include <type_traits>

#include "ButtonPainter.h"
#include "Fonts.h"

namespace kit::render {

namespace {

void WarmLines(const FontStyle& font, std::string_view text, Color color, bool multiline) {
    Fonts& fonts = Fonts::Get();
    fonts.GetMetrics(font);
    while (!text.empty()) {
        const size_t end = multiline ? text.find('\n') : std::string_view::npos;
        // With no newline left, end is npos and substr takes the whole rest. "a\nb\n" asks for "a"
        // and "b", then the loop ends on the empty remainder.
        fonts.RenderLine(font, text.substr(0, end), color);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

void WarmText(const DrawList& list) {
    for (const DrawOp& op : list.ops) {
        std::visit(
            [](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, TextOp>) {
                    WarmLines(o.font, o.text, o.color, o.multiline);
                } else if constexpr (std::is_same_v<T, ButtonOp>) {
                    WarmLines(o.font, o.label, ButtonPainter::LabelColor(o), false);
                } else if constexpr (std::is_same_v<T, StringOp>) {
                    WarmLines(o.font, o.text, o.color, false);
                }
            },
            op);
    }
}

}  // namespace kit::render

// The board's 66 controls in GTK 3, for the launch benchmark to compare
// with: stock widgets on a fixed layout, the same frames, texts and commands.
#include <gtk/gtk.h>

#include <vector>

#include "PeerBoard.h"

namespace {

// Builds a fixed-size GTK window from the list that peer::BoardControls() returns and runs it
// until the window is destroyed. Each control becomes a button, a frame or a label, kept in
// widgets at its position in that list. A click carries its command through a Binding to
// Pressed(), which hands it to the PeerBoard and uses the indices in the returned changes to find
// the widgets to update. The handlers work on locals of main(), which stay alive because
// gtk_main() returns before they go out of scope.
constexpr const char kStyle[] =
    "window { background-color: #dbdbdb; }"
    "* { font-family: 'DejaVu Sans'; font-size: 10px; }"
    "button { padding: 0; min-height: 0; min-width: 0; }"
    ".grand { font-weight: bold; font-size: 30px; }";

struct Board {
    peer::PeerBoard logic;
    std::vector<GtkWidget*> widgets;
};

struct Binding {
    Board* board;
    uint32_t command;
};

// A frame matches neither test, so text sent to a box is dropped.
void SetText(GtkWidget* widget, const char* text) {
    if (GTK_IS_BUTTON(widget))
        gtk_button_set_label(GTK_BUTTON(widget), text);
    else if (GTK_IS_LABEL(widget))
        gtk_label_set_text(GTK_LABEL(widget), text);
}

void Pressed(GtkButton*, gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    Board& board = *binding->board;
    const peer::Changes changes = board.logic.Press(binding->command);
    for (const auto& [index, text] : changes.texts) SetText(board.widgets[index], text.c_str());
    for (const auto& [index, on] : changes.enabled)
        gtk_widget_set_sensitive(board.widgets[index], on);
}

float XAlign(peer::Align a) {
    return a == peer::Align::Left ? 0.0f : a == peer::Align::Right ? 1.0f : 0.5f;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    Board board;
    std::vector<Binding> bindings;
    const std::vector<peer::Control> controls = peer::BoardControls();
    // Handlers keep pointers to elements, so the vector must not reallocate while buttons are
    // added. Reserving for all controls is enough, as only buttons add a binding.
    bindings.reserve(controls.size());
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Pentova");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_move(GTK_WINDOW(window), peer::kWindowLeft, peer::kWindowTop);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, peer::kWindowWidth, peer::kWindowHeight);
    gtk_container_add(GTK_CONTAINER(window), fixed);
    for (const peer::Control& c : controls) {
        GtkWidget* widget = nullptr;
        if (c.kind == peer::Kind::Button) {
            widget = gtk_button_new_with_label(c.text.c_str());
            bindings.push_back({&board, c.command});
            g_signal_connect(widget, "clicked", G_CALLBACK(Pressed), &bindings.back());
        } else if (c.kind == peer::Kind::Box) {
            widget = gtk_frame_new(nullptr);
        } else {
            widget = gtk_label_new(c.text.c_str());
            gtk_label_set_xalign(GTK_LABEL(widget), XAlign(c.align));
            // The class name selects the 30px bold rule in kStyle.
            if (c.bold) gtk_style_context_add_class(gtk_widget_get_style_context(widget), "grand");
        }
        // Both edges belong to the control: left 5 and right 94 give a width of 90.
        gtk_widget_set_size_request(widget, c.right - c.left + 1, c.bottom - c.top + 1);
        gtk_fixed_put(GTK_FIXED(fixed), widget, c.left, c.top);
        // Boxes are stored too, though they have no text; skipping one would shift the index of
        // each later widget.
        board.widgets.push_back(widget);
    }
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}

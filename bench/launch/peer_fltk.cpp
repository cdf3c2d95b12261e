// The board's 66 controls in FLTK 1.3, for the launch benchmark to compare
// with: a window of stock widgets, the same frames, texts and commands.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

#include <vector>

#include "PeerBoard.h"

namespace {

// widgets holds one entry per control in BoardControls order, because Changes names controls by
// that index.
struct Board {
    peer::PeerBoard logic;
    std::vector<Fl_Widget*> widgets;
};

struct Binding {
    Board* board;
    uint32_t command;
};

void Apply(Board& board, const peer::Changes& changes) {
    for (const auto& [index, text] : changes.texts) {
        // copy_label gives the widget its own copy; label would keep a pointer into changes, which
        // is gone once the callback returns.
        board.widgets[index]->copy_label(text.c_str());
        board.widgets[index]->redraw();
    }
    for (const auto& [index, on] : changes.enabled) {
        if (on)
            board.widgets[index]->activate();
        else
            board.widgets[index]->deactivate();
    }
}

void Pressed(Fl_Widget*, void* data) {
    auto* binding = static_cast<Binding*>(data);
    Apply(*binding->board, binding->board->logic.Press(binding->command));
}

// Without FL_ALIGN_INSIDE, FLTK draws a left or right aligned label beside the widget instead of
// within it.
Fl_Align AlignOf(peer::Align a) {
    switch (a) {
        case peer::Align::Left:
            return FL_ALIGN_INSIDE | FL_ALIGN_LEFT;
        case peer::Align::Right:
            return FL_ALIGN_INSIDE | FL_ALIGN_RIGHT;
        default:
            return FL_ALIGN_INSIDE | FL_ALIGN_CENTER;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Board board;
    std::vector<Binding> bindings;
    const std::vector<peer::Control> controls = peer::BoardControls();
    // Callbacks keep pointers to elements of bindings, so the vector must not reallocate. There is
    // at most one binding per control, so this capacity is enough.
    bindings.reserve(controls.size());
    Fl::background(peer::kGrey, peer::kGrey, peer::kGrey);
    // The constructor opens the window as the current group, so widgets created before end()
    // become its children. Declared last, the window is destroyed first and deletes them while
    // board and bindings still exist.
    Fl_Double_Window window(peer::kWindowLeft, peer::kWindowTop, peer::kWindowWidth,
                            peer::kWindowHeight, "Pentova");
    for (const peer::Control& c : controls) {
        // The edges are inclusive: a control from 10 to 29 is 20 pixels wide.
        const int w = c.right - c.left + 1, h = c.bottom - c.top + 1;
        Fl_Widget* widget = nullptr;
        if (c.kind == peer::Kind::Button) {
            widget = new Fl_Button(c.left, c.top, w, h);
            bindings.push_back({&board, c.command});
            widget->callback(Pressed, &bindings.back());
        } else {
            widget = new Fl_Box(c.kind == peer::Kind::Box ? FL_ENGRAVED_FRAME : FL_NO_BOX, c.left,
                                c.top, w, h, nullptr);
            widget->align(AlignOf(c.align));
        }
        widget->copy_label(c.text.c_str());
        // FLTK sizes are whole numbers, so a fraction is cut off: 10.5 becomes 10.
        widget->labelsize(static_cast<int>(c.size));
        if (c.bold) widget->labelfont(FL_HELVETICA_BOLD);
        board.widgets.push_back(widget);
    }
    window.end();
    window.show(argc, argv);
    return Fl::run();
}

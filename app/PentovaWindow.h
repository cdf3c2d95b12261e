#ifndef PENTOVA_APP_PENTOVAWINDOW_H
#define PENTOVA_APP_PENTOVAWINDOW_H

#include <Window.h>

class PentovaView;

// The one main window: fixed size, holding the board.
class PentovaWindow : public BWindow {
public:
    explicit PentovaWindow(BRect frame);
    ~PentovaWindow() override;

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    PentovaView* view;  // owned by the window's view hierarchy
};

#endif

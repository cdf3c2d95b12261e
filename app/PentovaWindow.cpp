/*
 * Sets up the main window around a single board view and ends the application when the window
 * closes.
 */
#include "PentovaWindow.h"

#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>

#include "PentovaView.h"

namespace {
const char kTitle[] = "Pentova";
const rgb_color kBoardColor = {219, 219, 219, 255};
}  // namespace

PentovaWindow::PentovaWindow(BRect frame)
    : BWindow(frame, kTitle, B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE,
              B_CURRENT_WORKSPACE) {
    view = new PentovaView(BRect(0, 0, 382, 400));
    view->SetViewColor(kBoardColor);
    AddChild(view, NULL);  // builds the board
}

PentovaWindow::~PentovaWindow() {}

void PentovaWindow::MessageReceived(BMessage* message) { BWindow::MessageReceived(message); }

bool PentovaWindow::QuitRequested() {
    // Closing the window must also end the application's message loop, or the process would run on
    // without a window.
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}

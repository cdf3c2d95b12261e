#ifndef PENTOVA_SHELL_DESKTOPSHORTCUTS_H
#define PENTOVA_SHELL_DESKTOPSHORTCUTS_H

#include <Handler.h>
#include <Messenger.h>
#include <Point.h>

#include "HelpText.h"

class BWindow;

namespace pentova::shell {

// The keys a desktop program answers alike, and the help and about windows
// they open. Lives in the application's looper, from the application's
// construction to its end.
class DesktopShortcuts : public BHandler {
public:
    explicit DesktopShortcuts(AboutFacts facts);
    ~DesktopShortcuts() override;

    // On the program's main window (before it runs): Ctrl+N sends newGame to
    // the board, Ctrl+W closes the window, Ctrl+Q quits, F1 opens the help.
    void install(BWindow* window, BHandler* board, uint32 newGame);

    void MessageReceived(BMessage* message) override;

    static constexpr uint32 kShowHelp = 0x48454c50;   // 'HELP'
    static constexpr uint32 kShowAbout = 0x41424f54;  // 'ABOT'
    static constexpr float kOffset = 40;              // from the main window's corner

private:
    void showHelp();
    void showAbout();

    AboutFacts facts_;
    BPoint where_;
    BMessenger help_;  // the windows while they are open
    BMessenger about_;
};

}  // namespace pentova::shell

#endif

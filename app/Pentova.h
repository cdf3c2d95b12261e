#ifndef PENTOVA_APP_PENTOVA_H
#define PENTOVA_APP_PENTOVA_H

#include <Application.h>
#include <Messenger.h>

#include "DesktopShortcuts.h"

class PentovaWindow;

constexpr char kPentovaSignature[] = "application/x-vnd.tarvish-pentova";
constexpr uint32 kDataMessage = 0x44415441;  // 'DATA': a file reference forwarded to the board

// The application: creates and shows the main window, forwards file references.
class PentovaApplication : public BApplication {
public:
    PentovaApplication();
    ~PentovaApplication() override;

    void RefsReceived(BMessage* message) override;

    PentovaWindow* window;  // set once; the window is destroyed by the kit when it closes

private:
    BMessenger board_;                          // where file references go
    pentova::shell::DesktopShortcuts desktop_;  // its keys, help and about
};

#endif

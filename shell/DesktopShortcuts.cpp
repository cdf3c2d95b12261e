#include "DesktopShortcuts.h"

#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include "InfoWindow.h"
#include "Translate.h"

namespace pentova::shell {

DesktopShortcuts::DesktopShortcuts(AboutFacts facts)
    : BHandler("desktop shortcuts"), facts_(std::move(facts)) {
    if (be_app != nullptr) be_app->AddHandler(this);
}

DesktopShortcuts::~DesktopShortcuts() {
    if (Looper() != nullptr) Looper()->RemoveHandler(this);
}

void DesktopShortcuts::install(BWindow* window, BHandler* board, uint32 newGame) {
    const BRect frame = window->Frame();
    where_ = BPoint(frame.left + kOffset, frame.top + kOffset);
    window->AddShortcut('n', B_CONTROL_KEY, new BMessage(newGame), board);
    window->AddShortcut('w', B_CONTROL_KEY, new BMessage(B_QUIT_REQUESTED));
    window->AddShortcut('q', B_CONTROL_KEY, new BMessage(B_QUIT_REQUESTED), be_app);
    window->AddShortcut(B_F1_KEY, 0, new BMessage(kShowHelp), this);
}

void DesktopShortcuts::MessageReceived(BMessage* message) {
    switch (message->what) {
        case kShowHelp:
            showHelp();
            break;
        case kShowAbout:
            showAbout();
            break;
        default:
            BHandler::MessageReceived(message);
            break;
    }
}

void DesktopShortcuts::showHelp() {
    if (help_.IsValid()) return;  // one at a time
    const std::string title = pentova::format(pentova::tr("%s Help"), facts_.name.c_str());
    auto* window = new InfoWindow(where_, title.c_str(), {HelpText::rules(), HelpText::keys()},
                                  {{pentova::tr("About"), new BMessage(kShowAbout), this},
                                   {pentova::trc("button", "Close"), nullptr, nullptr}});
    help_ = BMessenger(window);
    window->Show();
}

void DesktopShortcuts::showAbout() {
    if (about_.IsValid()) return;
    const std::string title = pentova::format(pentova::tr("About %s"), facts_.name.c_str());
    auto* window = new InfoWindow(BPoint(where_.x + kOffset, where_.y + kOffset), title.c_str(),
                                  {HelpText::about(facts_)},
                                  {{pentova::trc("button", "Close"), nullptr, nullptr}});
    about_ = BMessenger(window);
    window->Show();
}

}  // namespace pentova::shell

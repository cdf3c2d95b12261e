#ifndef _ALERT_H
#define _ALERT_H

// A modal window with a message, an icon and up to three buttons. Go() shows
// it and waits for a button.

#include <Window.h>

#include <memory>
#include <string>

class BButton;

enum button_width { B_WIDTH_AS_USUAL = 0, B_WIDTH_FROM_WIDEST = 1, B_WIDTH_FROM_LABEL = 2 };

enum alert_type {
    B_EMPTY_ALERT = 0,
    B_INFO_ALERT = 1,
    B_IDEA_ALERT = 2,
    B_WARNING_ALERT = 3,
    B_STOP_ALERT = 4,
};

namespace kit {
struct AlertWait;
}

class BAlert : public BWindow {
public:
    // The rightmost button (the last one given) is the default one. While the
    // alert is shown, input to the application's other windows is ignored.
    BAlert(const char* title, const char* text, const char* button0, const char* button1 = NULL,
           const char* button2 = NULL, button_width width = B_WIDTH_AS_USUAL,
           alert_type type = B_INFO_ALERT);
    ~BAlert() override;

    // Shows the alert and blocks the calling thread until a button is
    // invoked (mouse, Enter for the default button, Escape for the last
    // one), then closes and deletes the alert. Returns the button's index,
    // or -1 when the application shut down first. A looper calling this
    // gives up its lock for the wait and takes it back after.
    int32 Go();

    BButton* ButtonAt(int32 index) const;
    int32 CountButtons() const;
    const char* Text() const;
    alert_type Type() const;

    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    void Layout(button_width width);
    void Finish(int32 index);

    std::string text_;
    alert_type type_;
    BButton* buttons_[3] = {};
    int32 button_count_ = 0;
    BView* text_view_ = nullptr;
    int32 result_ = -1;
    std::shared_ptr<kit::AlertWait> wait_;
};

#endif

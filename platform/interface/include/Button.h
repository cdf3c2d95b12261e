#ifndef _BUTTON_H
#define _BUTTON_H

// A push button: a press shows it pressed, a release inside invokes it.

#include <Control.h>

class BButton : public BControl {
public:
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
            uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
            uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BButton() override;

    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    // Space and Enter invoke the button.
    void KeyDown(const char* bytes, int32 numBytes) override;
    void DetachedFromWindow() override;

    // Makes the button the window's default one, which Enter invokes.
    virtual void MakeDefault(bool isDefault);
    bool IsDefault() const;
    // Value() is B_CONTROL_ON while the button shows pressed.
    bool IsPressed() const;

protected:
    void AppendDrawOps(kit::DrawContext& context) const override;
    void AppendAccessible(kit::AccessNode& node) const override;
    void AccessibleClick() override;

private:
    bool tracking_ = false;
};

#endif

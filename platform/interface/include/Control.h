#ifndef _CONTROL_H
#define _CONTROL_H

// A view that the user operates, with a label, a value and an enabled
// state, and that invokes its message.

#include <Invoker.h>
#include <View.h>

#include <string>

enum { B_CONTROL_OFF = 0, B_CONTROL_ON = 1 };

class BControl : public BView, public BInvoker {
public:
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
             uint32 resizingMode, uint32 flags);
    ~BControl() override;

    void AttachedToWindow() override;
    void MakeFocus(bool focus = true) override;

    virtual void SetEnabled(bool enabled);  // redraws on a change
    bool IsEnabled() const;
    virtual void SetLabel(const char* label);
    const char* Label() const;
    virtual void SetValue(int32 value);
    int32 Value() const;

    status_t Invoke(BMessage* message = NULL) override;

protected:
    BLooper* DefaultTargetLooper() const override;

private:
    std::string label_;
    int32 value_ = B_CONTROL_OFF;
    bool enabled_ = true;
};

#endif

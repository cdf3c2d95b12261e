#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

// One line of static text in the view's font, aligned in its frame.

#include <View.h>

#include <string>

class BStringView : public BView {
public:
    BStringView(BRect frame, const char* name, const char* text,
                uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
    ~BStringView() override;

    // Takes the parent's view colour, as it is drawn over the parent.
    void AttachedToWindow() override;

    void SetText(const char* text);  // copies; NULL: empty
    const char* Text() const;
    void SetAlignment(alignment flag);
    alignment Alignment() const;

protected:
    void AppendDrawOps(kit::DrawContext& context) const override;
    void AppendAccessible(kit::AccessNode& node) const override;

private:
    std::string text_;
    alignment alignment_ = B_ALIGN_LEFT;
};

#endif

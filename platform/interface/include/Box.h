#ifndef _BOX_H
#define _BOX_H

// A frame around a group of views: engraved (fancy), plain or none.

#include <View.h>

class BBox : public BView {
public:
    BBox(BRect frame, const char* name = NULL, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
         uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
         border_style border = B_FANCY_BORDER);
    ~BBox() override;

    // Takes the parent's view colour, as it is drawn over the parent.
    void AttachedToWindow() override;

    virtual void SetBorder(border_style border);  // redraws on a change
    border_style Border() const;

protected:
    void AppendDrawOps(kit::DrawContext& context) const override;
    void AppendAccessible(kit::AccessNode& node) const override;

private:
    border_style border_;
};

#endif

#ifndef _VIEW_H
#define _VIEW_H

// A rectangle of a window with its own drawing and input hooks; views form
// a tree under the window. A parent deletes its children.

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <memory>
#include <vector>

class BMessage;
class BWindow;

namespace kit {
class AccessBuilder;
struct AccessLabels;
struct AccessNode;
struct DrawContext;
class FrameBuilder;
struct ViewRecorder;
}  // namespace kit

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    ~BView() override;  // deletes the children

    // Appends `view` (or puts it before `sibling`). When this view is in a
    // window, `view` and its subtree join the window now: each becomes a
    // handler of the window and gets AttachedToWindow(), parents first.
    void AddChild(BView* view, BView* sibling = NULL);
    bool RemoveChild(BView* view);  // the caller owns it again
    bool RemoveSelf();
    BView* ChildAt(int32 index) const;
    int32 CountChildren() const;
    BView* NextSibling() const;
    BView* PreviousSibling() const;
    // NULL for a view added to the window itself, as on the platform.
    BView* Parent() const;
    BWindow* Window() const;
    BView* FindView(const char* name) const;  // this view or a descendant

    virtual void AttachedToWindow();
    virtual void AllAttached();
    virtual void DetachedFromWindow();
    virtual void AllDetached();
    virtual void Draw(BRect updateRect);
    virtual void MouseDown(BPoint where);
    virtual void MouseUp(BPoint where);
    virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
    virtual void KeyDown(const char* bytes, int32 numBytes);
    virtual void KeyUp(const char* bytes, int32 numBytes);
    virtual void MakeFocus(bool focus = true);
    void MessageReceived(BMessage* message) override;

    BRect Frame() const;   // in the parent's coordinates
    BRect Bounds() const;  // in the view's own coordinates (left top 0, 0)
    void MoveTo(float x, float y);
    void ResizeTo(float width, float height);
    uint32 Flags() const;
    void SetFlags(uint32 flags);
    uint32 ResizingMode() const;
    bool IsFocus() const;
    bool IsHidden() const;
    void Hide();
    void Show();

    BPoint ConvertToParent(BPoint point) const;
    BPoint ConvertFromParent(BPoint point) const;
    BRect ConvertToParent(BRect rect) const;
    BRect ConvertFromParent(BRect rect) const;
    BPoint ConvertToWindow(BPoint point) const;
    BPoint ConvertFromWindow(BPoint point) const;
    BRect ConvertToWindow(BRect rect) const;
    BRect ConvertFromWindow(BRect rect) const;

    // Default view colour: the platform's panel grey (216, 216, 216).
    void SetViewColor(rgb_color color);
    void SetViewColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
    rgb_color ViewColor() const;
    void SetHighColor(rgb_color color);
    void SetHighColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
    rgb_color HighColor() const;
    void SetLowColor(rgb_color color);
    void SetLowColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
    rgb_color LowColor() const;
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    void GetFont(BFont* font) const;
    float StringWidth(const char* string) const;
    float StringWidth(const char* string, int32 length) const;
    void GetFontHeight(font_height* height) const;

    // Drawing, in the view's own coordinates, where a whole number is a
    // pixel's centre. Only calls made in Draw() reach the window; the pen
    // and colours are kept between frames.
    void SetPenSize(float size);  // 1 by default; 0 draws one pixel wide too
    float PenSize() const;
    void MovePenTo(BPoint point);
    void MovePenTo(float x, float y);
    void MovePenBy(float x, float y);
    BPoint PenLocation() const;
    // From the pen to `end`, which becomes the pen location.
    void StrokeLine(BPoint end, pattern fill = B_SOLID_HIGH);
    void StrokeLine(BPoint start, BPoint end, pattern fill = B_SOLID_HIGH);
    void StrokeRect(BRect rect, pattern fill = B_SOLID_HIGH);
    void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
    void StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
    void FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
    void StrokeEllipse(BRect rect, pattern fill = B_SOLID_HIGH);
    void StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
    void FillEllipse(BRect rect, pattern fill = B_SOLID_HIGH);
    void FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
    // In the high colour and the current font, the pen on the left end of
    // the baseline; the pen moves on to the end of the string.
    void DrawString(const char* string);
    void DrawString(const char* string, BPoint where);
    void DrawString(const char* string, int32 length);
    void DrawString(const char* string, int32 length, BPoint where);

    // What a screen reader is told of this view. An empty name or description
    // and B_ACCESSIBLE_ROLE_DEFAULT keep what the kit says (a button's label,
    // a label's text). Hidden from readers, the view and its children stay on
    // the screen.
    void SetAccessibleName(const char* name);
    void SetAccessibleDescription(const char* description);
    void SetAccessibleRole(accessible_role role);
    void SetAccessibleHidden(bool hidden);
    bool IsAccessibleHidden() const;
    // While a reader listens, the view is in the Tab order and takes the
    // focus where it otherwise would not (a label, a disabled control), so
    // that a blind player can be brought to it and hear it; it takes no input
    // it would not take. Without a reader, nothing changes.
    void SetAccessibleFocusable(bool focusable);
    bool IsAccessibleFocusable() const;

    // Asks the window to draw this view again after the current message.
    void Invalidate();
    void Invalidate(BRect rect);

protected:
    friend class BWindow;
    friend class kit::FrameBuilder;
    // How the kit draws this view: appends its ops to the frame being built.
    // Default: a fill of the view colour, when B_WILL_DRAW and not transparent.
    virtual void AppendDrawOps(kit::DrawContext& context) const;
    // How the kit describes this view to a reader: its role, name and states.
    // Default: a panel, or a filler without children.
    virtual void AppendAccessible(kit::AccessNode& node) const;
    // A reader asks for the view's action (a button's click).
    virtual void AccessibleClick();

private:
    friend struct kit::ViewRecorder;
    friend class kit::AccessBuilder;
    void AttachTree(BWindow* window, bool direct);
    void DetachTree();
    void CallAllAttached();

    BRect frame_;
    uint32 resizing_mode_;
    uint32 flags_;
    rgb_color view_color_;
    rgb_color high_color_;
    rgb_color low_color_;
    BFont font_;
    float pen_size_ = 1.0f;
    BPoint pen_location_;
    kit::DrawContext* drawing_ = nullptr;  // set while Draw() runs
    bool hidden_ = false;
    BView* parent_ = nullptr;  // the window's top view for the window's own children
    BWindow* window_ = nullptr;
    std::vector<BView*> children_;
    std::unique_ptr<kit::AccessLabels> access_;  // only once something was set
    uint32 access_id_;
};

#endif

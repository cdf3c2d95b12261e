// BView's drawing calls: recorded into the frame being built while Draw() runs.

#include <View.h>

#include <cstring>
#include <string>

#include "FontAccess.h"
#include "FrameBuilder.h"

namespace kit {

// Turns BView's drawing calls into ops on the list of the frame being built. Coordinates arrive
// relative to the view and leave relative to the window. Clip, colours and pen size are copied
// into the op, so later changes to the view don't touch what is already recorded.
struct ViewRecorder {
    static render::PointF ToWindow(const BView& view, BPoint point) {
        // Needs `drawing_` to be set, which callers check first. The origin is the unrounded left
        // top, so fractions survive, unlike in the floored frame.
        return {point.x + view.drawing_->origin_x, point.y + view.drawing_->origin_y};
    }

    static render::Pattern ToPattern(const pattern& fill) {
        render::Pattern out;
        for (size_t row = 0; row < sizeof(fill.data); ++row) out.rows[row] = fill.data[row];
        return out;
    }

    static void Shape(const BView& view, render::Shape shape, bool fill, BPoint a, BPoint b,
                      BPoint radius, const pattern& fill_pattern) {
        // Outside Draw() there is no frame to record into, so the call does nothing.
        if (view.drawing_ == nullptr) return;
        render::ShapeOp op;
        op.shape = shape;
        op.fill = fill;
        op.a = ToWindow(view, a);
        op.b = ToWindow(view, b);
        op.radius = {radius.x, radius.y};
        op.pen = view.pen_size_;
        op.high = FrameBuilder::ToColor(view.high_color_);
        op.low = FrameBuilder::ToColor(view.low_color_);
        op.pattern = ToPattern(fill_pattern);
        op.clip = view.drawing_->clip;
        view.drawing_->list->ops.emplace_back(std::move(op));
    }

    static void String(BView& view, std::string text, BPoint where) {
        // Measured first, as the text is moved into the op below.
        const float width = view.font_.StringWidth(text.c_str());
        if (view.drawing_ != nullptr && !text.empty()) {
            render::StringOp op;
            op.origin = ToWindow(view, where);
            op.text = std::move(text);
            op.font = FontAccess::StyleOf(view.font_);
            op.color = FrameBuilder::ToColor(view.high_color_);
            op.clip = view.drawing_->clip;
            view.drawing_->list->ops.emplace_back(std::move(op));
        }
        // Advances even when nothing was recorded. A text 18 px wide drawn at (10, 20) leaves the
        // pen at (28, 20).
        view.pen_location_ = BPoint(where.x + width, where.y);
    }

    static void Ellipse(BView& view, bool fill, BPoint center, float rx, float ry,
                        const pattern& fill_pattern) {
        // Center (50, 40) with radii 20 and 10 becomes the box (30, 30) to (70, 50).
        Shape(view, render::Shape::Ellipse, fill, BPoint(center.x - rx, center.y - ry),
              BPoint(center.x + rx, center.y + ry), BPoint(), fill_pattern);
    }
};

}  // namespace kit

using kit::ViewRecorder;
using kit::render::Shape;

namespace {
std::string Prefix(const char* string, int32 length) {
    if (string == nullptr || length <= 0) return {};
    // Stops at `length` bytes or at the terminator: ("hello", 3) gives "hel" and ("hi", 10) gives
    // "hi". strnlen reads no further than `length`, so a string that long needs no terminator.
    return std::string(string, strnlen(string, static_cast<size_t>(length)));
}
}  // namespace

float BView::StringWidth(const char* string, int32 length) const {
    // Measures the same prefix that DrawString() with a length draws, so the two agree.
    return font_.StringWidth(Prefix(string, length).c_str());
}

void BView::GetFontHeight(font_height* height) const { font_.GetHeight(height); }

// A negative size is clamped to 0.
void BView::SetPenSize(float size) { pen_size_ = size < 0 ? 0 : size; }

float BView::PenSize() const { return pen_size_; }

void BView::MovePenTo(BPoint point) { pen_location_ = point; }

void BView::MovePenTo(float x, float y) { pen_location_ = BPoint(x, y); }

void BView::MovePenBy(float x, float y) {
    pen_location_ = BPoint(pen_location_.x + x, pen_location_.y + y);
}

BPoint BView::PenLocation() const { return pen_location_; }

// Starts at the pen, so successive calls form a connected path: from (0, 0), lines to (10, 0) and
// (10, 10) share the corner (10, 0).
void BView::StrokeLine(BPoint end, pattern fill) { StrokeLine(pen_location_, end, fill); }

void BView::StrokeLine(BPoint start, BPoint end, pattern fill) {
    ViewRecorder::Shape(*this, Shape::Line, false, start, end, BPoint(), fill);
    // Moved outside Draw() too, where no line is recorded.
    pen_location_ = end;
}

// Unlike lines, rects and the other closed shapes leave the pen where it was.
void BView::StrokeRect(BRect rect, pattern fill) {
    ViewRecorder::Shape(*this, Shape::Rect, false, rect.LeftTop(), rect.RightBottom(), BPoint(),
                        fill);
}

void BView::FillRect(BRect rect, pattern fill) {
    ViewRecorder::Shape(*this, Shape::Rect, true, rect.LeftTop(), rect.RightBottom(), BPoint(),
                        fill);
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern fill) {
    ViewRecorder::Shape(*this, Shape::RoundRect, false, rect.LeftTop(), rect.RightBottom(),
                        BPoint(xRadius, yRadius), fill);
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill) {
    ViewRecorder::Shape(*this, Shape::RoundRect, true, rect.LeftTop(), rect.RightBottom(),
                        BPoint(xRadius, yRadius), fill);
}

void BView::StrokeEllipse(BRect rect, pattern fill) {
    ViewRecorder::Shape(*this, Shape::Ellipse, false, rect.LeftTop(), rect.RightBottom(), BPoint(),
                        fill);
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern fill) {
    ViewRecorder::Ellipse(*this, false, center, xRadius, yRadius, fill);
}

void BView::FillEllipse(BRect rect, pattern fill) {
    ViewRecorder::Shape(*this, Shape::Ellipse, true, rect.LeftTop(), rect.RightBottom(), BPoint(),
                        fill);
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill) {
    ViewRecorder::Ellipse(*this, true, center, xRadius, yRadius, fill);
}

// Starts at the pen, which is then moved to the end of the text, so consecutive calls write on one
// line.
void BView::DrawString(const char* string) { DrawString(string, pen_location_); }

void BView::DrawString(const char* string, BPoint where) {
    // Null counts as empty text: nothing is recorded, yet the pen is still set from `where`.
    ViewRecorder::String(*this, string != nullptr ? string : "", where);
}

void BView::DrawString(const char* string, int32 length) {
    DrawString(string, length, pen_location_);
}

void BView::DrawString(const char* string, int32 length, BPoint where) {
    // A null string or a length of 0 or less is empty text here as well.
    ViewRecorder::String(*this, Prefix(string, length), where);
}

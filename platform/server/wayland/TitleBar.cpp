#include "TitleBar.h"

#include "Look.h"

namespace kit::server {

namespace {

constexpr render::Color kActive{255, 203, 0, 255};  // the kit's yellow tab
constexpr render::Color kInactive{232, 232, 232, 255};
constexpr render::Color kTitleText{0, 0, 0, 255};
constexpr int kEdgeDarken = 600;  // the line under the bar
constexpr int kBoxLighten = 500;
constexpr int kBoxDarken = 450;
constexpr int kBoxSide = 12;
constexpr int kBoxLeft = 6;
constexpr int kMarkInset = 3;  // between the box's edge and its cross
constexpr float kMarkPen = 1.5f;
constexpr int kTitleGap = 8;  // between the close box and the title
constexpr int kTextLeft = kBoxLeft;
constexpr float kTitleSize = 12.0f;

render::Rect CloseBox() {
    // The bar's last row is the edge line, so the box is centred in the rows above it: (22 - 1 -
    // 12) / 2 = 4. With both ends included it covers rows 4 to 15 and columns 6 to 17.
    const int top = (TitleBar::kHeight - 1 - kBoxSide) / 2;
    return {kBoxLeft, top, kBoxLeft + kBoxSide - 1, top + kBoxSide - 1};
}

render::ShapeOp Line(render::PointF a, render::PointF b, render::Color color,
                     const render::Rect& clip) {
    render::ShapeOp op;
    op.shape = render::Shape::Line;
    op.a = a;
    op.b = b;
    op.pen = kMarkPen;
    op.high = op.low = color;
    op.clip = clip;
    return op;
}

render::ShapeOp Rect(const render::Rect& r, bool fill, render::Color color,
                     const render::Rect& clip) {
    render::ShapeOp op;
    op.shape = render::Shape::Rect;
    op.fill = fill;
    op.a = {static_cast<float>(r.left), static_cast<float>(r.top)};
    op.b = {static_cast<float>(r.right), static_cast<float>(r.bottom)};
    op.high = op.low = color;
    op.clip = clip;
    return op;
}

}  // namespace

std::shared_ptr<const render::DrawList> TitleBar::Draw(int width, const std::string& title,
                                                       bool active, bool closable) {
    auto list = std::make_shared<render::DrawList>();
    list->width = width;
    list->height = kHeight;
    const render::Color face = active ? kActive : kInactive;
    list->background = face;
    const render::Rect all{0, 0, width - 1, kHeight - 1};
    list->ops.push_back(render::FillOp{all, all, face});
    const render::Rect edge{0, kHeight - 1, width - 1, kHeight - 1};
    list->ops.push_back(render::FillOp{edge, all, render::look::Darken(face, kEdgeDarken)});
    int text_left = kTextLeft;
    if (closable) {
        const render::Rect box = CloseBox();
        list->ops.push_back(Rect(box, true, render::look::Lighten(face, kBoxLighten), all));
        const render::Color edge_colour = render::look::Darken(face, kBoxDarken);
        list->ops.push_back(Rect(box, false, edge_colour, all));
        // The cross says what the box does; a line's ends are pixel
        // centres, so the far ends stop one short to keep it centred.
        const float left = static_cast<float>(box.left + kMarkInset);
        const float right = static_cast<float>(box.right - kMarkInset - 1);
        const float top = static_cast<float>(box.top + kMarkInset);
        const float bottom = static_cast<float>(box.bottom - kMarkInset - 1);
        list->ops.push_back(Line({left, top}, {right, bottom}, edge_colour, box));
        list->ops.push_back(Line({left, bottom}, {right, top}, edge_colour, box));
        text_left = box.right + 1 + kTitleGap;
    }
    render::TextOp text;
    text.frame = {text_left, 0, width - 1 - kTextLeft, kHeight - 2};
    text.clip = all;
    text.text = title;
    text.font = {render::FontFace::Bold, kTitleSize};
    text.color = kTitleText;
    list->ops.push_back(std::move(text));
    return list;
}

TitleBar::Part TitleBar::At(int width, bool closable, float x, float y) {
    if (x < 0 || y < 0 || x >= static_cast<float>(width) || y >= static_cast<float>(kHeight))
        return Part::kNone;
    const render::Rect box = CloseBox();
    // The box's right and bottom are its last pixels and the point may be fractional, so the test
    // runs up to the next whole number: x = 17.5 is still in the box, 18 is not.
    if (closable && x >= static_cast<float>(box.left) && x < static_cast<float>(box.right + 1) &&
        y >= static_cast<float>(box.top) && y < static_cast<float>(box.bottom + 1))
        return Part::kClose;
    return Part::kDrag;
}

}  // namespace kit::server

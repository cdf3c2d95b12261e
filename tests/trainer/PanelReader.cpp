#include "PanelReader.h"

#include <Window.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "AccessBuilder.h"
#include "FrameBuilder.h"

namespace {
constexpr std::string_view kExpected = ": expected final ";
constexpr std::string_view kCost = ", cost ";
constexpr std::string_view kYours = ", your choice";
constexpr std::string_view kKind = ", ";
constexpr char kMark[] = "\u25B8";
}  // namespace

PanelReader::PanelReader(BWindow& window, BRect panel) : panel_(panel) {
    if (!window.Lock()) return;
    const kit::render::DrawList list = kit::FrameBuilder::Build(window);
    tree_ = kit::AccessBuilder::Build(window);
    window.Unlock();
    for (const kit::render::DrawOp& op : list.ops) {
        const auto* text = std::get_if<kit::render::TextOp>(&op);
        if (!text || text->text.empty() || text->frame.left < panel.left) continue;
        const BRect frame(text->frame.left - panel.left, text->frame.top - panel.top,
                          text->frame.right - panel.left, text->frame.bottom - panel.top);
        texts_.push_back({text->text, frame});
    }
    std::stable_sort(texts_.begin(), texts_.end(), [](const Text& a, const Text& b) {
        return a.frame.top != b.frame.top ? a.frame.top < b.frame.top : a.frame.left < b.frame.left;
    });
}

std::string PanelReader::at(float top, float left, float right) const {
    for (const Text& t : texts_)
        if (t.frame.top == top && t.frame.left >= left && t.frame.left <= right) return t.text;
    return "";
}

std::string PanelReader::starting(std::string_view prefix, int lines) const {
    for (size_t i = 0; i < texts_.size(); ++i) {
        if (texts_[i].text.rfind(prefix, 0) != 0) continue;
        // The rows under it, each the leftmost text of its row.
        float top = texts_[i].frame.top;
        for (size_t j = i + 1; j < texts_.size() && lines > 0; ++j) {
            if (texts_[j].frame.top <= top) continue;
            top = texts_[j].frame.top;
            if (--lines == 0) return texts_[j].text;
        }
        return lines == 0 ? texts_[i].text : "";
    }
    return "";
}

BRect PanelReader::frameOf(std::string_view text) const {
    for (const Text& t : texts_)
        if (t.text == text) return t.frame.OffsetByCopy(panel_.left, panel_.top);
    return BRect();
}

std::vector<PanelReader::Row> PanelReader::rows() const {
    std::vector<Row> out;
    if (!tree_) return out;
    for (const kit::AccessNode& n : tree_->nodes) {
        // The ranked choices are a list's items.
        if (n.role != B_ACCESSIBLE_ROLE_LIST_ITEM || n.left < panel_.left) continue;
        const size_t expected = n.name.find(kExpected);
        const size_t cost = n.name.find(kCost, expected);
        if (expected == std::string::npos || cost == std::string::npos) continue;
        Row r;
        r.move = n.name.substr(0, expected);
        r.final = n.name.substr(expected + kExpected.size(), cost - expected - kExpected.size());
        r.behind = n.name.substr(cost + kCost.size());
        const size_t yours = r.behind.find(kYours);
        if (yours != std::string::npos) {
            r.behind.resize(yours);
            r.mark = kMark;
        }
        // The cost, then its class.
        const size_t kind = r.behind.find(kKind);
        if (kind != std::string::npos) {
            r.kind = r.behind.substr(kind + kKind.size());
            r.behind.resize(kind);
        }
        out.push_back(r);
    }
    return out;
}

const kit::AccessNode* PanelReader::node(accessible_role role, std::string_view name) const {
    if (!tree_) return nullptr;
    for (const kit::AccessNode& n : tree_->nodes)
        if (n.role == role && n.name == name) return &n;
    return nullptr;
}

const kit::AccessNode* PanelReader::nodeStarting(accessible_role role,
                                                 std::string_view prefix) const {
    if (!tree_) return nullptr;
    for (const kit::AccessNode& n : tree_->nodes)
        if (n.role == role && n.name.rfind(prefix, 0) == 0) return &n;
    return nullptr;
}

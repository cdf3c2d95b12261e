#include "AccessBuilder.h"

#include <Alert.h>
#include <View.h>
#include <Window.h>

#include <cmath>

#include "WindowInternals.h"

namespace kit {

namespace {

// Floors instead of truncating, so coordinates left of or above the origin round the same way as
// the others: -0.5 becomes -1, where a plain cast would give 0.
int32_t Whole(float value) { return static_cast<int32_t>(std::floor(value)); }

}  // namespace

std::shared_ptr<AccessTree> AccessBuilder::Build(const BWindow& window) {
    auto tree = std::make_shared<AccessTree>();
    const BWindow::Internals& in = *window.internals_;
    tree->window = in.id;
    tree->screen_left = Whole(in.frame.left);
    tree->screen_top = Whole(in.frame.top);

    const BView& top = *in.top;
    AccessNode root;
    root.id = top.access_id_;
    root.role = B_ACCESSIBLE_ROLE_FRAME;
    root.name = in.title;
    const BRect bounds = window.Bounds();
    root.width = bounds.IntegerWidth() + 1;
    root.height = bounds.IntegerHeight() + 1;
    if (!in.hidden) root.states |= kAccessShowing;
    root.states |= kAccessSensitive;
    if (in.active) root.states |= kAccessActive;
    if (const BAlert* alert = dynamic_cast<const BAlert*>(&window)) {
        root.role = B_ACCESSIBLE_ROLE_ALERT;
        root.states |= kAccessModal;
        if (root.name.empty()) root.name = alert->Text();
    } else if (in.type == B_MODAL_WINDOW) {
        root.states |= kAccessModal;
    }
    tree->nodes.push_back(std::move(root));
    for (const BView* child : top.children_) Visit(*child, 0, 0, 0, *tree);
    return tree;
}

void AccessBuilder::Visit(const BView& view, int32_t parent, float origin_x, float origin_y,
                          AccessTree& tree) {
    if (view.IsHidden() || view.IsAccessibleHidden()) return;
    const BRect frame = view.Frame().OffsetByCopy(origin_x, origin_y);
    AccessNode node;
    node.id = view.access_id_;
    node.parent = parent;
    node.left = Whole(frame.left);
    node.top = Whole(frame.top);
    node.width = Whole(frame.right) - node.left + 1;
    node.height = Whole(frame.bottom) - node.top + 1;
    node.states = kAccessShowing | kAccessSensitive;
    view.AppendAccessible(node);
    // Focusable is what the focus may reach now: not a disabled button.
    if (TakesFocus(view)) node.states |= kAccessFocusable;
    if (view.IsFocus()) node.states |= kAccessFocused;
    Label(view, node);

    const int32_t index = static_cast<int32_t>(tree.nodes.size());
    tree.nodes[parent].children.push_back(index);
    tree.nodes.push_back(std::move(node));
    for (const BView* child : view.children_) Visit(*child, index, frame.left, frame.top, tree);
}

void AccessBuilder::Label(const BView& view, AccessNode& node) {
    const AccessLabels* labels = view.access_.get();
    if (labels == nullptr) return;
    if (!labels->name.empty()) {
        // What a label's program wants heard is also what reading its text
        // gives (a reader's review reads text, not names): "Grand Total: 114".
        if (node.role == B_ACCESSIBLE_ROLE_LABEL && !node.text.empty()) node.text = labels->name;
        node.name = labels->name;
    }
    if (!labels->description.empty()) node.description = labels->description;
    if (labels->role != B_ACCESSIBLE_ROLE_DEFAULT) node.role = labels->role;
}

// Unlike Visit, the search also enters hidden views, so a view hidden after the tree was built is
// still found.
BView* AccessBuilder::Find(const BWindow& window, uint32 id) {
    return FindIn(window.internals_->top, id);
}

BView* AccessBuilder::FindIn(BView* view, uint32 id) {
    if (view->access_id_ == id) return view;
    for (BView* child : view->children_) {
        if (BView* found = FindIn(child, id)) return found;
    }
    return nullptr;
}

}  // namespace kit

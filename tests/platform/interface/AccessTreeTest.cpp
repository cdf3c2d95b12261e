// What a window tells screen readers: the tree built from its views, and the
// actions a reader asks for, on the same window the input tests drive.

#include <Message.h>

#include <string>
#include <vector>

#include "AccessBuilder.h"
#include "AccessLink.h"
#include "AccessTree.h"
#include "InputFixture.h"

namespace {

using kit::AccessNode;

// Reads a window the way a screen reader does: Build takes a tree, Named picks a node from it, and
// Act sends that node's id back to the window as a request.
class AccessTreeTest : public InputTest {
protected:
    // The lock keeps the window's thread from changing views while the tree is built. The check is
    // an EXPECT because a googletest ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<kit::AccessTree> Build() {
        EXPECT_TRUE(window->Lock());
        std::shared_ptr<kit::AccessTree> tree = kit::AccessBuilder::Build(*window);
        window->Unlock();
        return tree;
    }
    // Returns the first node with the name, or null. The pointer leads into tree.nodes, so it is
    // good only while the caller holds the tree.
    static const AccessNode* Named(const kit::AccessTree& tree, const std::string& name) {
        for (const AccessNode& node : tree.nodes) {
            if (node.name == name) return &node;
        }
        return nullptr;
    }
    // Goes through the window's message queue rather than calling a view directly. Settle comes
    // before the return so that callers can check the outcome at once.
    void Act(const AccessNode& node, kit::AccessAction action) {
        BMessage message(kit::kAccessActionMessage);
        message.AddInt32("node", static_cast<int32>(node.id));
        message.AddInt32("action", action);
        ASSERT_EQ(window->PostMessage(&message), B_OK);
        Settle();
    }
};

TEST_F(AccessTreeTest, EachWidgetSaysWhatItIs) {
    ASSERT_TRUE(window->Lock());
    second->MakeDefault(true);
    first->MakeFocus(true);
    window->Unlock();
    const auto tree = Build();
    ASSERT_FALSE(tree->nodes.empty());
    EXPECT_EQ(tree->nodes[0].role, B_ACCESSIBLE_ROLE_FRAME);
    EXPECT_EQ(tree->nodes[0].name, "input");
    EXPECT_EQ(tree->screen_left, 100);

    struct Case {
        const char* name;
        accessible_role role;
        uint32_t set;    // states the node has
        uint32_t unset;  // states it must not have
    };
    const uint32_t button = kit::kAccessFocusable | kit::kAccessPressable | kit::kAccessShowing;
    const Case cases[] = {
        {"first", B_ACCESSIBLE_ROLE_PUSH_BUTTON,
         button | kit::kAccessFocused | kit::kAccessSensitive, kit::kAccessDefault},
        {"second", B_ACCESSIBLE_ROLE_PUSH_BUTTON, button | kit::kAccessDefault,
         kit::kAccessFocused},
        {"disabled", B_ACCESSIBLE_ROLE_PUSH_BUTTON, kit::kAccessPressable | kit::kAccessShowing,
         kit::kAccessSensitive | kit::kAccessFocusable},
        {"text", B_ACCESSIBLE_ROLE_LABEL, kit::kAccessShowing | kit::kAccessSensitive,
         kit::kAccessFocusable | kit::kAccessPressable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessNode* node = Named(*tree, c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role, c.role);
        EXPECT_EQ(node->states & c.set, c.set);
        EXPECT_EQ(node->states & c.unset, 0u);
    }
    EXPECT_EQ(Named(*tree, "second")->key, "Return");
    EXPECT_EQ(Named(*tree, "text")->text, "text");
    // The box's button lies in the box, in window coordinates.
    const AccessNode* nested_node = Named(*tree, "nested");
    ASSERT_NE(nested_node, nullptr);
    EXPECT_EQ(tree->nodes[nested_node->parent].role, B_ACCESSIBLE_ROLE_PANEL);
    EXPECT_EQ(nested_node->left, 20);
    EXPECT_EQ(nested_node->top, 55);
    EXPECT_EQ(nested_node->width, 60);
}

TEST_F(AccessTreeTest, TheProgramNamesAndHidesViews) {
    const auto before = Build();
    ASSERT_TRUE(window->Lock());
    first->SetAccessibleName("Start");
    first->SetAccessibleDescription("Starts it");
    label->SetAccessibleRole(B_ACCESSIBLE_ROLE_HEADING);
    group->SetAccessibleHidden(true);  // with the button in it
    window->Unlock();
    const auto after = Build();
    const AccessNode* start = Named(*after, "Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->description, "Starts it");
    // The id must survive a rename and a rebuild, since an action names its node by id and may
    // come from an older tree.
    EXPECT_EQ(start->id, Named(*before, "first")->id) << "a view keeps its object";
    EXPECT_EQ(Named(*after, "text")->role, B_ACCESSIBLE_ROLE_HEADING);
    EXPECT_EQ(Named(*after, "nested"), nullptr);
    // The hidden group and the button in it make two nodes fewer. Adding 2 to the smaller side
    // avoids an unsigned subtraction that could wrap.
    EXPECT_EQ(after->nodes.size() + 2, before->nodes.size());
    // Parents come first, and each child is listed by its parent.
    for (size_t i = 1; i < after->nodes.size(); ++i) {
        const AccessNode& node = after->nodes[i];
        ASSERT_GE(node.parent, 0);
        // A parent index below the node's own rules out cycles and lets a reader of the list
        // handle each parent before its children.
        ASSERT_LT(static_cast<size_t>(node.parent), i);
        const auto& siblings = after->nodes[node.parent].children;
        EXPECT_NE(std::find(siblings.begin(), siblings.end(), static_cast<int32_t>(i)),
                  siblings.end());
    }
}

TEST_F(AccessTreeTest, AReaderClicksAndFocusesThroughTheWindow) {
    // One tree serves all four actions, though focus changes in between, because Act takes only
    // the id from it.
    const auto tree = Build();
    Act(*Named(*tree, "second"), kit::kAccessClick);
    ASSERT_EQ(Invoked(), 1u);
    EXPECT_EQ(target.Snapshot().back().what, kSecond);
    Act(*Named(*tree, "disabled"), kit::kAccessClick);
    // The count stays at 1 from the click on "second", so the request on the disabled button must
    // have sent nothing.
    EXPECT_EQ(Invoked(), 1u) << "a disabled button is not pressed";
    Act(*Named(*tree, "nested"), kit::kAccessGrabFocus);
    EXPECT_EQ(window->CurrentFocus(), nested);
    Act(*Named(*tree, "text"), kit::kAccessGrabFocus);
    EXPECT_EQ(window->CurrentFocus(), nested) << "a label takes no focus";
}

// The bridge while a screen reader runs.
class ListeningLink : public kit::AccessLink {
public:
    void WindowShown(kit::server::WindowId, const BMessenger&) override {}
    bool Listening() const override { return true; }
    void Publish(std::shared_ptr<const kit::AccessTree>) override {}
    void WindowGone(kit::server::WindowId) override {}
};

TEST_F(AccessTreeTest, ViewsKeptForAReaderAreReachedOnlyWhileOneListens) {
    ASSERT_TRUE(window->Lock());
    disabled->SetAccessibleFocusable(true);
    label->SetAccessibleFocusable(true);
    window->Unlock();
    auto walk = [this] {
        EXPECT_TRUE(window->Lock());
        first->MakeFocus(true);
        window->Unlock();
        std::vector<BView*> seen;
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(session.KeyDown(window, B_TAB));
            Settle();
            seen.push_back(window->CurrentFocus());
        }
        return seen;
    };
    const std::vector<BView*> alone{second, nested, first, second, nested};
    EXPECT_EQ(walk(), alone) << "without a reader, a disabled button and a label are skipped";

    static ListeningLink link;  // windows may still ask it after the test
    kit::AccessLink::Install(&link);
    struct Uninstall {
        ~Uninstall() { kit::AccessLink::Install(nullptr); }
    } uninstall;
    // In reading order: the label's row starts above the box's button.
    const std::vector<BView*> read{second, disabled, label, nested, first};
    EXPECT_EQ(walk(), read);
    Act(*Named(*Build(), "disabled"), kit::kAccessGrabFocus);
    EXPECT_EQ(window->CurrentFocus(), disabled);
    const auto tree = Build();  // the node lives as long as its tree
    const AccessNode* node = Named(*tree, "disabled");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->states & (kit::kAccessFocusable | kit::kAccessFocused | kit::kAccessSensitive),
              kit::kAccessFocusable | kit::kAccessFocused);
    // Focused, it is still not pressed: neither by Space nor by a reader.
    ASSERT_TRUE(session.KeyDown(window, B_SPACE));
    Settle();
    Act(*node, kit::kAccessClick);
    EXPECT_EQ(Invoked(), 0u);
    // A control disabled under the focus gives it up to the default button,
    // also when a reader may come back to it.
    ASSERT_TRUE(window->Lock());
    second->MakeDefault(true);
    first->SetAccessibleFocusable(true);
    first->MakeFocus(true);
    first->SetEnabled(false);
    window->Unlock();
    constexpr uint32 kNoCommand = 99;
    BMessage nothing(kNoCommand);
    ASSERT_EQ(window->PostMessage(&nothing), B_OK);
    Settle();
    EXPECT_EQ(window->CurrentFocus(), second);
    // Nor does a view keep it once the part it lies in is put away.
    ASSERT_TRUE(window->Lock());
    nested->MakeFocus(true);
    group->Hide();
    window->Unlock();
    ASSERT_EQ(window->PostMessage(&nothing), B_OK);
    Settle();
    EXPECT_EQ(window->CurrentFocus(), second);
}

TEST_F(AccessTreeTest, TheWindowFollowsTheDesktopFocus) {
    // Activation comes first, so the second round proves that the state is also cleared again.
    for (bool active : {true, false}) {
        BMessage message(B_WINDOW_ACTIVATED);
        message.AddBool("active", active);
        ASSERT_EQ(window->PostMessage(&message), B_OK);
        Settle();
        EXPECT_EQ(window->IsActive(), active);
        // The tree is a snapshot, so it is built anew each round; the window's own node, at index
        // 0, carries the active state.
        EXPECT_EQ((Build()->nodes[0].states & kit::kAccessActive) != 0, active);
    }
}

}  // namespace

// AtspiObjects: Component, Action, Text and the Cache.

#include <string_view>

#include "AtspiNames.h"
#include "AtspiObjects.h"
#include "DBusLibrary.h"
#include "MessageReader.h"
#include "MessageWriter.h"
#include "Utf8.h"

namespace kit::a11y {

namespace {

constexpr const char* kClick = "click";
constexpr const char* kClickDescription = "Presses the button";

// AtspiTextBoundaryType: characters, then words, sentences and lines.
constexpr uint32_t kBoundaryChar = 0;

// The caller owns the message returned here, so a handler that doesn't send it back has to unref
// it.
DBusMessage* Reply(DBusMessage* call) { return Dbus().message_new_method_return(call); }

// A reply not sent after all (libdbus aborts on unref of null).
void Drop(DBusMessage* reply) {
    if (reply != nullptr) Dbus().message_unref(reply);
}

// Byte offsets of each character's start, and the end.
std::vector<size_t> CharacterStarts(const std::string& text) {
    // The extra entry for the end makes character i span starts[i] to starts[i + 1], the last one
    // included. For "aé", three bytes long, the result is {0, 1, 3}; for empty text it is {0}.
    std::vector<size_t> starts;
    size_t pos = 0;
    while (pos < text.size()) {
        starts.push_back(pos);
        char32_t code = 0;
        const size_t length = DecodeUtf8(std::string_view(text), pos, &code);
        // A byte that doesn't decode gives length 0 and is counted as a character of its own.
        // Without the step of 1 the loop would never end.
        pos += length > 0 ? length : 1;
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

// The end entry is not a character, hence the minus one: {0, 1, 3} means two, and empty text gives
// zero.
int32_t AtspiObjects::CharacterCount(const std::string& text) {
    return static_cast<int32_t>(CharacterStarts(text).size()) - 1;
}

std::string AtspiObjects::Slice(const std::string& text, int64_t start, int64_t end) {
    const std::vector<size_t> starts = CharacterStarts(text);
    const int64_t count = static_cast<int64_t>(starts.size()) - 1;
    // A negative end is "to the end", as readers ask for all of it.
    if (end < 0 || end > count) end = count;
    if (start < 0) start = 0;
    if (start >= end) return {};
    return text.substr(starts[start], starts[end] - starts[start]);
}

// Fills box with left, top, width and height. The object must have a node, so the application
// itself can't be passed.
void AtspiObjects::Extents(const Object& object, uint32_t coords, int32_t box[4]) const {
    const AccessNode& node = *object.Node();
    const AccessTree& tree = *object.window->tree;
    box[0] = node.left;
    box[1] = node.top;
    box[2] = node.width;
    box[3] = node.height;
    // Nodes hold window coordinates, so window and unknown types need no change. With a node at
    // left 30, a window at screen left 100 gives 130, and a parent at left 10 gives 20. A window's
    // root has no parent node and keeps its window position.
    if (coords == atspi::kCoordsScreen) {
        box[0] += tree.screen_left;
        box[1] += tree.screen_top;
    } else if (coords == atspi::kCoordsParent && node.parent >= 0) {
        box[0] -= tree.nodes[node.parent].left;
        box[1] -= tree.nodes[node.parent].top;
    }
}

WindowTrees::Object AtspiObjects::At(const Object& object, int32_t x, int32_t y,
                                     uint32_t coords) const {
    // The deepest object under the point; later children lie on top.
    const std::vector<Object> children = Children(object);
    // The first hit from the back wins and the search goes down into it alone. A child is reached
    // only through ancestors that contain the point. When no child does, the object itself is the
    // answer, so the caller has to check first that the point is inside it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        int32_t box[4];
        Extents(*it, coords, box);
        if (x >= box[0] && y >= box[1] && x < box[0] + box[2] && y < box[1] + box[3])
            return At(*it, x, y, coords);
    }
    return object;
}

DBusMessage* AtspiObjects::Component(DBusMessage* call, const Object& object,
                                     const std::string& member) {
    MessageReader in(call);
    DBusMessage* reply = Reply(call);
    MessageWriter out(reply);
    int32_t box[4];
    uint32_t coords = atspi::kCoordsScreen;
    if (member == "GetExtents") {
        in.Uint32(&coords);
        Extents(object, coords, box);
        out.Struct([&] {
            for (int32_t value : box) out.Int32(value);
        });
    } else if (member == "GetPosition") {
        in.Uint32(&coords);
        Extents(object, coords, box);
        out.Int32(box[0]);
        out.Int32(box[1]);
    } else if (member == "GetSize") {
        Extents(object, atspi::kCoordsWindow, box);
        out.Int32(box[2]);
        out.Int32(box[3]);
    } else if (member == "Contains" || member == "GetAccessibleAtPoint") {
        int32_t x = 0;
        int32_t y = 0;
        in.Int32(&x);
        in.Int32(&y);
        in.Uint32(&coords);
        Extents(object, coords, box);
        const bool inside =
            x >= box[0] && y >= box[1] && x < box[0] + box[2] && y < box[1] + box[3];
        if (member == "Contains") {
            out.Bool(inside);
        } else if (inside) {
            Reference(out, At(object, x, y, coords));
        } else {
            NullReference(out);
        }
    } else if (member == "GetLayer") {
        out.Uint32(object.index == 0 ? atspi::kLayerWindow : atspi::kLayerWidget);
    } else if (member == "GetMDIZOrder") {
        out.Int16(0);
    } else if (member == "GetAlpha") {
        out.Double(1.0);
    } else if (member == "GrabFocus") {
        // Only what the window would focus now: a shown, focusable view (a
        // disabled control is focusable only where it asked to be read).
        constexpr uint32_t kTakesFocus = kAccessFocusable | kAccessShowing;
        const bool focusable = (object.Node()->states & kTakesFocus) == kTakesFocus;
        out.Bool(focusable && actions_(object, kAccessGrabFocus));
    } else {
        Drop(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* AtspiObjects::Action(DBusMessage* call, const Object& object,
                                  const std::string& member) {
    const AccessNode& node = *object.Node();
    const bool pressable = (node.states & kAccessPressable) != 0;
    MessageReader in(call);
    int32_t index = -1;
    in.Int32(&index);
    const bool ours = pressable && index == 0;
    DBusMessage* reply = Reply(call);
    MessageWriter out(reply);
    if (member == "GetName" || member == "GetLocalizedName") {
        out.String(ours ? kClick : "");
    } else if (member == "GetDescription") {
        out.String(ours ? kClickDescription : "");
    } else if (member == "GetKeyBinding") {
        out.String(ours ? node.key : "");
    } else if (member == "GetActions") {
        out.Array("(sss)", [&] {
            if (!pressable) return;
            out.Struct([&] {
                out.String(kClick);
                out.String(kClickDescription);
                out.String(node.key);
            });
        });
    } else if (member == "DoAction") {
        out.Bool(ours && (node.states & kAccessSensitive) != 0 && actions_(object, kAccessClick));
    } else {
        Drop(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* AtspiObjects::Text(DBusMessage* call, const Object& object,
                                const std::string& member) {
    const std::string& text = object.Node()->text;
    MessageReader in(call);
    DBusMessage* reply = Reply(call);
    MessageWriter out(reply);
    const int32_t count = CharacterCount(text);
    int32_t first = 0;
    int32_t second = 0;
    if (member == "GetText") {
        in.Int32(&first);
        in.Int32(&second);
        out.String(Slice(text, first, second));
    } else if (member == "GetCharacterAtOffset") {
        in.Int32(&first);
        // No character outside the text: 0, as for an empty one.
        char32_t code = 0;
        if (first >= 0 && first < count) {
            const std::string one = Slice(text, first, int64_t{first} + 1);
            code = static_cast<unsigned char>(one[0]);
            if (one.size() > 1) DecodeUtf8(std::string_view(one), 0, &code);
        }
        out.Int32(static_cast<int32_t>(code));
    } else if (member == "GetTextAtOffset" || member == "GetStringAtOffset") {
        // A label is one line: any unit wider than a character is all of it.
        // Outside the text there is nothing, at the nearest end.
        uint32_t boundary = kBoundaryChar;
        in.Int32(&first);
        in.Uint32(&boundary);
        const bool inside = first >= 0 && first < count;
        const bool character = boundary == kBoundaryChar;
        int32_t start = first < 0 ? 0 : (first > count ? count : first);
        int32_t end = start;
        if (inside) {
            start = character ? first : 0;
            end = character ? first + 1 : count;
        }
        out.String(Slice(text, start, end));
        out.Int32(start);
        out.Int32(end);
    } else if (member == "GetTextBeforeOffset" || member == "GetTextAfterOffset") {
        out.String("");
        out.Int32(0);
        out.Int32(0);
    } else if (member == "GetNSelections") {
        out.Int32(0);
    } else if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet") {
        out.Array("{ss}", [] {});
    } else if (member == "GetAttributes" || member == "GetAttributeRun") {
        out.Array("{ss}", [] {});
        out.Int32(0);
        out.Int32(count);
    } else if (member == "GetCharacterExtents" || member == "GetRangeExtents") {
        uint32_t coords = atspi::kCoordsScreen;
        in.Int32(&first);
        if (member == "GetRangeExtents") in.Int32(&second);
        in.Uint32(&coords);
        int32_t box[4];
        Extents(object, coords, box);
        for (int32_t value : box) out.Int32(value);
    } else if (member == "GetOffsetAtPoint") {
        out.Int32(-1);
    } else {
        Drop(reply);
        return nullptr;
    }
    return reply;
}

void AtspiObjects::CacheItem(MessageWriter& out, const Object& object) const {
    const AccessNode& node = *object.Node();
    uint32_t states[2];
    atspi::States(StatesOf(object), states);
    out.Struct([&] {
        Reference(out, object);
        Reference(out, Object{});
        Reference(out, Parent(object));
        out.Int32(IndexInParent(object));
        out.Int32(static_cast<int32_t>(node.children.size()));
        out.Array("s", [&] {
            for (const char* name : Interfaces(object)) out.String(name);
        });
        out.String(node.name);
        out.Uint32(atspi::Role(node.role));
        out.String(DescriptionOf(object));
        out.Array("u", [&] {
            out.Uint32(states[0]);
            out.Uint32(states[1]);
        });
    });
}

DBusMessage* AtspiObjects::Items(DBusMessage* call) {
    DBusMessage* reply = Reply(call);
    MessageWriter out(reply);
    // Lists every node of every published window, while the application itself gets no item. With
    // no windows the array is empty.
    out.Array("((so)(so)(so)iiassusau)", [&] {
        for (const WindowTrees::Window* window : trees_.Published()) {
            for (size_t i = 0; i < window->tree->nodes.size(); ++i)
                CacheItem(out, Object{window, static_cast<int32_t>(i)});
        }
    });
    return reply;
}

}  // namespace kit::a11y

#ifndef _INTERFACE_DEFS_H
#define _INTERFACE_DEFS_H

// Constants of the interface kit, with the platform's values.

#include <GraphicsDefs.h>
#include <SupportDefs.h>

// Resizing modes.
constexpr uint32 B_FOLLOW_NONE = 0;
constexpr uint32 B_FOLLOW_LEFT = 0x1010;
constexpr uint32 B_FOLLOW_RIGHT = 0x3030;
constexpr uint32 B_FOLLOW_LEFT_RIGHT = 0x1030;
constexpr uint32 B_FOLLOW_H_CENTER = 0x2020;
constexpr uint32 B_FOLLOW_TOP = 0x0202;
constexpr uint32 B_FOLLOW_BOTTOM = 0x0404;
constexpr uint32 B_FOLLOW_TOP_BOTTOM = 0x0204;
constexpr uint32 B_FOLLOW_V_CENTER = 0x0303;
constexpr uint32 B_FOLLOW_ALL = 0x1234;
constexpr uint32 B_FOLLOW_ALL_SIDES = B_FOLLOW_ALL;

// View flags.
constexpr uint32 B_FULL_UPDATE_ON_RESIZE = 0x80000000;
constexpr uint32 B_WILL_DRAW = 0x20000000;
constexpr uint32 B_PULSE_NEEDED = 0x10000000;
constexpr uint32 B_NAVIGABLE_JUMP = 0x08000000;
constexpr uint32 B_FRAME_EVENTS = 0x04000000;
constexpr uint32 B_NAVIGABLE = 0x02000000;

enum alignment { B_ALIGN_LEFT = 0, B_ALIGN_RIGHT = 1, B_ALIGN_CENTER = 2 };

enum border_style { B_PLAIN_BORDER = 0, B_FANCY_BORDER = 1, B_NO_BORDER = 2 };

// Key bytes, as in the "byte" field of B_KEY_DOWN.
enum {
    B_BACKSPACE = 8,
    B_TAB = 9,
    B_ENTER = 10,
    B_RETURN = 10,
    B_ESCAPE = 27,
    B_LEFT_ARROW = 28,
    B_RIGHT_ARROW = 29,
    B_UP_ARROW = 30,
    B_DOWN_ARROW = 31,
    B_SPACE = 32,
    B_FUNCTION_KEY = 16,  // a function key; its "key" field tells which
};

// The "key" field of the function keys the drivers report.
enum { B_F1_KEY = 0x110 };

// Modifier bits, as in the "modifiers" field.
enum {
    B_SHIFT_KEY = 0x1,
    B_COMMAND_KEY = 0x2,
    B_CONTROL_KEY = 0x4,
    B_OPTION_KEY = 0x40,
};

// Mouse buttons, as in the "buttons" field.
enum { B_PRIMARY_MOUSE_BUTTON = 1, B_SECONDARY_MOUSE_BUTTON = 2, B_TERTIARY_MOUSE_BUTTON = 4 };

// The "transit" argument of MouseMoved.
enum { B_ENTERED_VIEW = 0, B_INSIDE_VIEW = 1, B_EXITED_VIEW = 2, B_OUTSIDE_VIEW = 3 };

// What a view is to a screen reader (BView::SetAccessibleRole). The default
// lets the kit say: a window's frame, a button's push button, a label's label.
enum accessible_role {
    B_ACCESSIBLE_ROLE_DEFAULT = 0,
    B_ACCESSIBLE_ROLE_PANEL,
    B_ACCESSIBLE_ROLE_LABEL,
    B_ACCESSIBLE_ROLE_PUSH_BUTTON,
    B_ACCESSIBLE_ROLE_TOGGLE_BUTTON,
    B_ACCESSIBLE_ROLE_IMAGE,
    B_ACCESSIBLE_ROLE_HEADING,
    B_ACCESSIBLE_ROLE_STATUS_BAR,
    B_ACCESSIBLE_ROLE_FILLER,
    B_ACCESSIBLE_ROLE_FRAME,
    B_ACCESSIBLE_ROLE_ALERT,
    B_ACCESSIBLE_ROLE_LIST,
    B_ACCESSIBLE_ROLE_LIST_ITEM,
};

class BView;

// Whether the user's language is written right to left, from the messages
// locale as gettext reads it (LANGUAGE's first language unless the locale
// LC_ALL, LC_MESSAGES or LANG names is C or POSIX, else that locale's
// language): windows then lay out their
// controls from the right.
bool ui_right_to_left();
// Puts every child of the view where its mirror image across the view's
// vertical centre line is, and so on down the tree; for a right-to-left
// layout of controls placed from the left. A view's own drawing stays.
void ui_mirror_children(BView* parent);

// The colours of the platform's standard look.
rgb_color ui_color(int32 which);
enum {
    B_PANEL_BACKGROUND_COLOR = 1,
    B_MENU_BACKGROUND_COLOR = 2,
    B_WINDOW_TAB_COLOR = 3,
    B_KEYBOARD_NAVIGATION_COLOR = 4,
    B_DESKTOP_COLOR = 5,
};

#endif

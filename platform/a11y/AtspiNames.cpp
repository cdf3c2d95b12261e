#include "AtspiNames.h"

#include "AccessTree.h"

namespace kit::a11y::atspi {

namespace {

struct RoleEntry {
    accessible_role role;
    uint32_t number;  // AtspiRole
    const char* name;
};

constexpr RoleEntry kRoles[] = {
    {B_ACCESSIBLE_ROLE_PANEL, 39, "panel"},
    {B_ACCESSIBLE_ROLE_LABEL, 29, "label"},
    {B_ACCESSIBLE_ROLE_PUSH_BUTTON, 43, "push button"},
    {B_ACCESSIBLE_ROLE_TOGGLE_BUTTON, 62, "toggle button"},
    {B_ACCESSIBLE_ROLE_IMAGE, 27, "image"},
    {B_ACCESSIBLE_ROLE_HEADING, 83, "heading"},
    {B_ACCESSIBLE_ROLE_STATUS_BAR, 54, "status bar"},
    {B_ACCESSIBLE_ROLE_FILLER, 20, "filler"},
    {B_ACCESSIBLE_ROLE_FRAME, 23, "frame"},
    {B_ACCESSIBLE_ROLE_ALERT, 2, "alert"},
    {B_ACCESSIBLE_ROLE_LIST, 31, "list"},
    {B_ACCESSIBLE_ROLE_LIST_ITEM, 32, "list item"},
};

// A role without a row is reported as the first one, so panel must stay at the top.
const RoleEntry& Find(accessible_role role) {
    for (const RoleEntry& entry : kRoles) {
        if (entry.role == role) return entry;
    }
    return kRoles[0];
}

struct StateBit {
    uint32_t kit_state;
    State state;
};

constexpr StateBit kStateBits[] = {
    {kAccessShowing, kStateShowing},     {kAccessShowing, kStateVisible},
    {kAccessSensitive, kStateSensitive}, {kAccessSensitive, kStateEnabled},
    {kAccessFocusable, kStateFocusable}, {kAccessFocused, kStateFocused},
    {kAccessChecked, kStateChecked},     {kAccessActive, kStateActive},
    {kAccessModal, kStateModal},         {kAccessDefault, kStateIsDefault},
    {kAccessPressed, kStatePressed},
};

}  // namespace

// Focusable, modal and default have no row here, although States does report them.
const StateEvent kStateEvents[] = {
    {kAccessFocused, "focused"}, {kAccessSensitive, "sensitive"}, {kAccessSensitive, "enabled"},
    {kAccessChecked, "checked"}, {kAccessShowing, "showing"},     {kAccessShowing, "visible"},
    {kAccessActive, "active"},   {kAccessPressed, "pressed"},
};
// Counted here because the header declares the array without a size.
const int kStateEventCount = static_cast<int>(sizeof(kStateEvents) / sizeof(kStateEvents[0]));

uint32_t Role(accessible_role role) { return Find(role).number; }

const char* RoleName(accessible_role role) { return Find(role).name; }

void States(uint32_t kit_states, uint32_t out[2]) {
    out[0] = 0;
    out[1] = 0;
    for (const StateBit& bit : kStateBits) {
        // State 39 goes to word 39 / 32 = 1, bit 39 % 32 = 7.
        if ((kit_states & bit.kit_state) != 0) out[bit.state / 32] |= 1u << (bit.state % 32);
    }
}

}  // namespace kit::a11y::atspi

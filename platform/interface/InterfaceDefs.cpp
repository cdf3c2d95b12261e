/*
 * Maps the platform's colour constants to fixed opaque values; panel and menu backgrounds share
 * one grey, and an unknown constant gives black rather than an error.
 */
#include <InterfaceDefs.h>

rgb_color ui_color(int32 which) {
    switch (which) {
        case B_PANEL_BACKGROUND_COLOR:
            return {216, 216, 216, 255};
        case B_MENU_BACKGROUND_COLOR:
            return {216, 216, 216, 255};
        case B_WINDOW_TAB_COLOR:
            return {255, 203, 0, 255};
        case B_KEYBOARD_NAVIGATION_COLOR:
            return {0, 0, 229, 255};
        case B_DESKTOP_COLOR:
            return {51, 102, 152, 255};
        default:
            return {0, 0, 0, 255};
    }
}

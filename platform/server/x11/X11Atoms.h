#ifndef KIT_SERVER_X11_X11ATOMS_H
#define KIT_SERVER_X11_X11ATOMS_H

#include <xcb/xcb.h>

namespace kit::server {

// The atoms the driver speaks, interned in one round trip.
struct X11Atoms {
    xcb_atom_t wm_protocols = XCB_ATOM_NONE;
    xcb_atom_t wm_delete_window = XCB_ATOM_NONE;
    xcb_atom_t net_wm_ping = XCB_ATOM_NONE;
    xcb_atom_t net_startup_id = XCB_ATOM_NONE;
    xcb_atom_t net_startup_info_begin = XCB_ATOM_NONE;
    xcb_atom_t net_startup_info = XCB_ATOM_NONE;
    xcb_atom_t net_wm_name = XCB_ATOM_NONE;
    xcb_atom_t utf8_string = XCB_ATOM_NONE;
    xcb_atom_t net_wm_icon = XCB_ATOM_NONE;
    xcb_atom_t net_wm_pid = XCB_ATOM_NONE;
    xcb_atom_t net_wm_window_type = XCB_ATOM_NONE;
    xcb_atom_t net_wm_window_type_dialog = XCB_ATOM_NONE;
    xcb_atom_t net_wm_window_type_normal = XCB_ATOM_NONE;
    xcb_atom_t net_wm_state = XCB_ATOM_NONE;
    xcb_atom_t net_wm_state_modal = XCB_ATOM_NONE;
    xcb_atom_t net_active_window = XCB_ATOM_NONE;
    // Looked up on the root window to tell whether a window manager is running.
    xcb_atom_t net_supporting_wm_check = XCB_ATOM_NONE;
    xcb_atom_t net_workarea = XCB_ATOM_NONE;
    xcb_atom_t motif_wm_hints = XCB_ATOM_NONE;
    xcb_atom_t xdnd_aware = XCB_ATOM_NONE;
    xcb_atom_t xdnd_enter = XCB_ATOM_NONE;
    xcb_atom_t xdnd_position = XCB_ATOM_NONE;
    xcb_atom_t xdnd_status = XCB_ATOM_NONE;
    xcb_atom_t xdnd_leave = XCB_ATOM_NONE;
    xcb_atom_t xdnd_drop = XCB_ATOM_NONE;
    xcb_atom_t xdnd_finished = XCB_ATOM_NONE;
    xcb_atom_t xdnd_selection = XCB_ATOM_NONE;
    xcb_atom_t xdnd_type_list = XCB_ATOM_NONE;
    xcb_atom_t xdnd_action_copy = XCB_ATOM_NONE;
    xcb_atom_t text_uri_list = XCB_ATOM_NONE;
    xcb_atom_t kit_drop = XCB_ATOM_NONE;  // where a drop's data is delivered

    // False when the server did not answer.
    bool Intern(xcb_connection_t* connection);
};

}  // namespace kit::server

#endif

#include "X11Atoms.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "StartupNotice.h"
#include "X11Names.h"

namespace kit::server {

bool X11Atoms::Intern(xcb_connection_t* connection) {
    const std::pair<xcb_atom_t*, const char*> names[] = {
        {&wm_protocols, "WM_PROTOCOLS"},
        {&wm_delete_window, "WM_DELETE_WINDOW"},
        {&net_wm_ping, "_NET_WM_PING"},
        {&net_startup_id, desktop::kNetStartupId},
        {&net_startup_info_begin, desktop::kNetStartupInfoBegin},
        {&net_startup_info, desktop::kNetStartupInfo},
        {&net_wm_name, x11names::kNetWmName},
        {&utf8_string, x11names::kUtf8String},
        {&net_wm_icon, "_NET_WM_ICON"},
        {&net_wm_pid, "_NET_WM_PID"},
        {&net_wm_window_type, x11names::kNetWmWindowType},
        {&net_wm_window_type_dialog, x11names::kNetWmWindowTypeDialog},
        {&net_wm_window_type_normal, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {&net_wm_state, x11names::kNetWmState},
        {&net_wm_state_modal, x11names::kNetWmStateModal},
        {&net_active_window, "_NET_ACTIVE_WINDOW"},
        {&net_supporting_wm_check, x11names::kNetSupportingWmCheck},
        {&net_workarea, x11names::kNetWorkarea},
        {&motif_wm_hints, x11names::kMotifWmHints},
        {&xdnd_aware, "XdndAware"},
        {&xdnd_enter, "XdndEnter"},
        {&xdnd_position, "XdndPosition"},
        {&xdnd_status, "XdndStatus"},
        {&xdnd_leave, "XdndLeave"},
        {&xdnd_drop, "XdndDrop"},
        {&xdnd_finished, "XdndFinished"},
        {&xdnd_selection, "XdndSelection"},
        {&xdnd_type_list, "XdndTypeList"},
        {&xdnd_action_copy, "XdndActionCopy"},
        {&text_uri_list, "text/uri-list"},
        {&kit_drop, "_KIT_DROP"},
    };
    constexpr size_t kCount = sizeof names / sizeof names[0];
    xcb_intern_atom_cookie_t cookies[kCount];
    // All requests first, then all replies: one round trip, not one per atom.
    for (size_t i = 0; i < kCount; ++i) {
        cookies[i] = xcb_intern_atom(
            connection, 0, static_cast<uint16_t>(std::strlen(names[i].second)), names[i].second);
    }
    bool ok = true;
    for (size_t i = 0; i < kCount; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (reply == nullptr) {
            ok = false;
            continue;
        }
        *names[i].first = reply->atom;
        std::free(reply);
    }
    return ok;
}

}  // namespace kit::server

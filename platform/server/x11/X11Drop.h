#ifndef KIT_SERVER_X11_X11DROP_H
#define KIT_SERVER_X11_X11DROP_H

#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "X11Atoms.h"

namespace kit::server {

// The receiving side of XDND file drops: answers the source's messages,
// fetches the dropped text/uri-list and tells the source when it is done.
// One drop at a time, as a pointer makes only one.
class X11Drop {
public:
    X11Drop(xcb_connection_t* connection, const X11Atoms& atoms)
        : connection_(connection), atoms_(atoms) {}

    // Handles an XDND client message to one of our windows; false for others.
    bool HandleMessage(const xcb_client_message_event_t& event);
    // The dropped data has arrived (or not): true when it was the drop's, with
    // the window it was dropped on and its files (none for a drop of text).
    bool HandleSelection(const xcb_selection_notify_event_t& event, xcb_window_t* window,
                         std::vector<std::string>* paths);

private:
    void Enter(const xcb_client_message_event_t& event);
    void Send(xcb_window_t to, xcb_atom_t type, uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4);
    void Finish(bool accepted);

    xcb_connection_t* connection_;
    const X11Atoms& atoms_;
    xcb_window_t source_ = XCB_WINDOW_NONE;
    xcb_window_t target_ = XCB_WINDOW_NONE;
    bool offers_files_ = false;
};

}  // namespace kit::server

#endif

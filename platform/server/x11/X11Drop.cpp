/*
 * Receives file drops over XDND. HandleMessage follows the drag: an enter records the source, the
 * target and whether files are offered, a position is answered with a status, and a drop asks the
 * source for its text/uri-list. That data comes later as a SelectionNotify, which HandleSelection
 * reads and answers with the finished message. source_ and target_ carry the drag from one call to
 * the next and go back to none when it leaves or finishes.
 */
#include "X11Drop.h"

#include <cstdlib>
#include <cstring>

#include "UriList.h"

namespace kit::server {

namespace {

constexpr int kFormatLongs = 32;
constexpr uint32_t kMoreThanThreeTypes = 1;  // XdndEnter l[1] bit 0
constexpr uint32_t kAccept = 1;              // XdndStatus l[1] bit 0
constexpr uint32_t kTypeListLongs = 1024;    // read at most this many offered types
constexpr uint32_t kMaxDropBytes = 1 << 20;  // in 4-byte units: 4 MiB of file names

}  // namespace

// The first long names our window, so target_ must still be set when this is called. With an empty
// event mask the server delivers the event to the client that created the window.
void X11Drop::Send(xcb_window_t to, xcb_atom_t type, uint32_t l1, uint32_t l2, uint32_t l3,
                   uint32_t l4) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = kFormatLongs;
    event.window = to;
    event.type = type;
    event.data.data32[0] = target_;
    event.data.data32[1] = l1;
    event.data.data32[2] = l2;
    event.data.data32[3] = l3;
    event.data.data32[4] = l4;
    xcb_send_event(connection_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&event));
    xcb_flush(connection_);
}

void X11Drop::Enter(const xcb_client_message_event_t& event) {
    source_ = event.data.data32[0];
    target_ = event.window;
    offers_files_ = false;
    // Up to three types travel in the message itself, in longs 2 to 4.
    if ((event.data.data32[1] & kMoreThanThreeTypes) == 0) {
        for (int i = 2; i < 5; ++i) offers_files_ |= event.data.data32[i] == atoms_.text_uri_list;
        return;
    }
    // More than three types: the whole list is on the source window.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, source_, atoms_.xdnd_type_list,
                                                XCB_ATOM_ATOM, 0, kTypeListLongs),
                               nullptr);
    // Without a reply offers_files_ stays false, so a later drop is finished as refused.
    if (reply == nullptr) return;
    const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) offers_files_ |= types[i] == atoms_.text_uri_list;
    std::free(reply);
}

bool X11Drop::HandleMessage(const xcb_client_message_event_t& event) {
    if (event.type == atoms_.xdnd_enter) {
        Enter(event);
    } else if (event.type == atoms_.xdnd_position) {
        // A message from a source other than the one that entered is consumed without an answer.
        if (event.data.data32[0] != source_) return true;
        // Anywhere in the window takes it; text is taken too and comes to nothing.
        Send(source_, atoms_.xdnd_status, kAccept, 0, 0, atoms_.xdnd_action_copy);
    } else if (event.type == atoms_.xdnd_leave) {
        source_ = target_ = XCB_WINDOW_NONE;
    } else if (event.type == atoms_.xdnd_drop) {
        if (event.data.data32[0] != source_) return true;
        // No data will be asked for, so no SelectionNotify would come to end the drag; it is
        // finished here.
        if (!offers_files_) {
            Finish(false);
            return true;
        }
        // The source is to put its data in the kit_drop property of target_. Long 2 of the drop
        // message is its timestamp, which the conversion has to carry.
        xcb_convert_selection(connection_, target_, atoms_.xdnd_selection, atoms_.text_uri_list,
                              atoms_.kit_drop, event.data.data32[2]);
        xcb_flush(connection_);
    } else {
        return false;
    }
    return true;
}

bool X11Drop::HandleSelection(const xcb_selection_notify_event_t& event, xcb_window_t* window,
                              std::vector<std::string>* paths) {
    // After a leave source_ is none, so data that arrives late is not taken for a drop.
    if (event.selection != atoms_.xdnd_selection || event.requestor != target_ ||
        source_ == XCB_WINDOW_NONE)
        return false;
    *window = target_;
    paths->clear();
    // A property of none means that the source could not convert; the drop is still reported as
    // ours, with no paths.
    if (event.property != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, target_, event.property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxDropBytes),
                                   nullptr);
        if (reply != nullptr) {
            const char* text = static_cast<const char*>(xcb_get_property_value(reply));
            *paths = FilePathsFromUriList(
                std::string_view(text, static_cast<size_t>(xcb_get_property_value_length(reply))));
            std::free(reply);
        }
    }
    Finish(event.property != XCB_ATOM_NONE);
    return true;
}

void X11Drop::Finish(bool accepted) {
    Send(source_, atoms_.xdnd_finished, accepted ? kAccept : 0,
         accepted ? atoms_.xdnd_action_copy : 0, 0, 0);
    // Cleared only after Send, which reads target_.
    source_ = target_ = XCB_WINDOW_NONE;
}

}  // namespace kit::server

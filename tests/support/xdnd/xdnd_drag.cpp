// Drops files (or plain text) on an X11 window the way a file manager does:
// XdndEnter, XdndPosition, XdndDrop, then serves the selection until the
// target answers XdndFinished. Client to client, so no window manager is needed.
//
//   xdnd_drag [--text] WINDOW X Y PATH...
//
// WINDOW is the target's X window id (decimal or 0x hex), X Y the drop point in
// root coordinates. --text offers only text/plain, with the paths as lines.
// Exit status 0 when the target accepted and finished the drop.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kXdndVersion = 5;
constexpr int kVersionShift = 24;
constexpr int kCoordShift = 16;
constexpr int kFormatLongs = 32;
constexpr int kFormatBytes = 8;
constexpr int kStepTimeoutMs = 10000;  // a stuck target fails the drop, not the caller

struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, action_copy, uri_list,
        text_plain;
};

// Passing False creates an atom that no client has used yet. The list is matched to the fields of
// Atoms by position, so the two have to change together.
Atoms InternAtoms(Display* d) {
    auto a = [d](const char* name) { return XInternAtom(d, name, False); };
    return {a("XdndAware"),     a("XdndEnter"),    a("XdndPosition"),  a("XdndStatus"),
            a("XdndDrop"),      a("XdndFinished"), a("XdndSelection"), a("XdndActionCopy"),
            a("text/uri-list"), a("text/plain")};
}

std::string FileUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool plain = std::isalnum(c) || std::strchr("/-._~", c) != nullptr;
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// Sends one message of five items. Xlib takes format 32 data as longs even where a long has 64
// bits. With no event mask the server delivers it to the client that created the target window.
void SendClient(Display* d, Window target, Atom type, const long (&data)[5]) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.display = d;
    ev.xclient.window = target;
    ev.xclient.message_type = type;
    ev.xclient.format = kFormatLongs;
    for (int i = 0; i < 5; ++i) ev.xclient.data.l[i] = data[i];
    XSendEvent(d, target, False, NoEventMask, &ev);
    XFlush(d);
}

// Waits for the next event, at most until the deadline.
bool NextEvent(Display* d, std::chrono::steady_clock::time_point deadline, XEvent* ev) {
    // Asked before polling, because events Xlib has already read into its queue no longer make the
    // socket readable.
    while (XPending(d) == 0) {
        // Worked out anew on each pass, since poll may be interrupted or wake for data that holds
        // no event; the wait then shrinks instead of starting over. Less than one millisecond
        // rounds to 0 and counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
    XNextEvent(d, ev);
    return true;
}

// Answers one request for the selection's data. The property is written before the notification
// goes out, because the requestor reads it on that signal. For any type but the offered one the
// reply keeps property None, which tells the requestor that the conversion was refused.
void ServeSelection(Display* d, const XSelectionRequestEvent& req, Atom offered,
                    const std::string& payload) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = d;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    reply.xselection.property = None;
    if (req.target == offered && req.property != None) {
        XChangeProperty(d, req.requestor, req.property, offered, kFormatBytes, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(payload.data()),
                        static_cast<int>(payload.size()));
        reply.xselection.property = req.property;
    }
    XSendEvent(d, req.requestor, False, NoEventMask, &reply);
    XFlush(d);
}

int Fail(const char* what) {
    std::fprintf(stderr, "xdnd_drag: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    const bool text_only = arg < argc && std::strcmp(argv[arg], "--text") == 0;
    if (text_only) ++arg;
    // Four arguments must remain after the option: window, x, y and at least one path.
    if (argc - arg < 4) return Fail("usage: xdnd_drag [--text] WINDOW X Y PATH...");
    const Window target = std::strtoul(argv[arg], nullptr, 0);
    const long x = std::strtol(argv[arg + 1], nullptr, 10);
    const long y = std::strtol(argv[arg + 2], nullptr, 10);
    std::string payload;
    for (int i = arg + 3; i < argc; ++i) {
        payload += text_only ? std::string(argv[i]) : FileUri(argv[i]);
        payload += "\r\n";
    }

    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return Fail("cannot open the display");
    const Atoms atoms = InternAtoms(d);
    const Atom offered = text_only ? atoms.text_plain : atoms.uri_list;
    // Never mapped: it only owns the selection and is the address the target sends its answers to.
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Owned before the target hears of the drag, as it may ask for the data from then on.
    // XSetSelectionOwner reports no result, so the owner is read back.
    XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
    if (XGetSelectionOwner(d, atoms.selection) != source) return Fail("cannot own XdndSelection");

    const long src = static_cast<long>(source);
    // The version sits in the top byte: 5 << 24 is 0x05000000. The lowest bit stays clear, which
    // says that the types are listed in the last three items; here one type and two zeros.
    SendClient(d, target, atoms.enter,
               {src, kXdndVersion << kVersionShift, static_cast<long>(offered), 0, 0});
    // Both coordinates share one item, x in the upper half: 300, 200 gives 0x012C00C8.
    SendClient(d, target, atoms.position,
               {src, 0, (x << kCoordShift) | y, CurrentTime, static_cast<long>(atoms.action_copy)});

    // The target has this long to answer the position, and as long again to finish after the drop.
    // Serving the selection does not extend either wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
    bool dropped = false;
    XEvent ev;
    while (NextEvent(d, deadline, &ev)) {
        if (ev.type == SelectionRequest) {
            ServeSelection(d, ev.xselectionrequest, offered, payload);
        } else if (ev.type == ClientMessage && ev.xclient.message_type == atoms.status &&
                   !dropped) {
            // Bit 0 says whether the target would take a drop at this point. Only the first status
            // is acted on; later ones match no branch and are passed over.
            if ((ev.xclient.data.l[1] & 1) == 0) return Fail("the target refused the drop");
            SendClient(d, target, atoms.drop, {src, 0, CurrentTime, 0, 0});
            dropped = true;
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
        } else if (ev.type == ClientMessage && ev.xclient.message_type == atoms.finished) {
            XDestroyWindow(d, source);
            XCloseDisplay(d);
            return 0;
        }
    }
    // The flag tells which of the two waits ran out.
    return Fail(dropped ? "no XdndFinished from the target" : "no XdndStatus from the target");
}

#ifndef KIT_SERVER_X11COMMON_X11NAMES_H
#define KIT_SERVER_X11COMMON_X11NAMES_H

namespace kit::server::x11names {

// The atoms both X11 drivers write, by their EWMH, ICCCM and Motif names.
inline constexpr char kNetWmName[] = "_NET_WM_NAME";
inline constexpr char kUtf8String[] = "UTF8_STRING";
inline constexpr char kNetWmWindowType[] = "_NET_WM_WINDOW_TYPE";
inline constexpr char kNetWmWindowTypeDialog[] = "_NET_WM_WINDOW_TYPE_DIALOG";
inline constexpr char kNetWmState[] = "_NET_WM_STATE";
inline constexpr char kNetWmStateModal[] = "_NET_WM_STATE_MODAL";
inline constexpr char kNetSupportingWmCheck[] = "_NET_SUPPORTING_WM_CHECK";
inline constexpr char kMotifWmHints[] = "_MOTIF_WM_HINTS";
inline constexpr char kNetWorkarea[] = "_NET_WORKAREA";

}  // namespace kit::server::x11names

#endif

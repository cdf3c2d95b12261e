#ifndef KIT_SERVER_WAYLAND_WAYLANDDROP_H
#define KIT_SERVER_WAYLAND_WAYLANDDROP_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_seat;
struct wl_surface;

namespace kit::server {

// Files dragged onto a window through the seat's data device: an offer of
// text/uri-list is accepted as a copy, and on the drop its list is read from
// a pipe without blocking, a piece at every wake, until the source closes it.
class WaylandDrop {
public:
    // Called with the surface dropped on and the local files of the list.
    using Dropped = std::function<void(wl_surface*, const std::vector<std::string>&)>;

    WaylandDrop(wl_data_device_manager* manager, wl_seat* seat, Dropped dropped);
    ~WaylandDrop();
    WaylandDrop(const WaylandDrop&) = delete;
    WaylandDrop& operator=(const WaylandDrop&) = delete;

    // The pipe being read (to wait on), or -1.
    int Fd() const { return fd_; }
    // Reads what the pipe holds now; at its end hands the files on.
    void Read();

private:
    struct Offer;
    void Forget(wl_data_offer* offer);
    void EndRead();

    static void DataOffer(void* data, wl_data_device* device, wl_data_offer* offer);
    static void Enter(void* data, wl_data_device* device, uint32_t serial, wl_surface* surface,
                      int32_t x, int32_t y, wl_data_offer* offer);
    static void Leave(void* data, wl_data_device* device);
    static void Motion(void* data, wl_data_device* device, uint32_t time, int32_t x, int32_t y);
    static void Drop(void* data, wl_data_device* device);
    static void Selection(void* data, wl_data_device* device, wl_data_offer* offer);

    wl_data_device* device_ = nullptr;
    Dropped dropped_;
    std::vector<Offer*> offers_;        // announced, with their types
    wl_data_offer* current_ = nullptr;  // over one of our windows
    wl_surface* target_ = nullptr;
    bool uris_ = false;  // the current offer has text/uri-list
    int fd_ = -1;
    wl_data_offer* reading_ = nullptr;  // dropped, its list being read
    wl_surface* reading_target_ = nullptr;
    std::string list_;
};

}  // namespace kit::server

#endif

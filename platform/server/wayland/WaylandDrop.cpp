/*
 * Turns drag-and-drop events from the compositor into lists of file paths for the dropped_
 * callback. DataOffer files an entry for a new offer and notes its types, Enter answers whether
 * the drag is welcome, and Leave or Drop ends it. Drop opens a pipe and moves the offer from
 * current_ to reading_; Read then fills list_ over as many calls as it takes until the source
 * closes its end. The proxies and entries in offers_ are owned here and freed through Forget or
 * the destructor.
 */
#include "WaylandDrop.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "UriList.h"

namespace kit::server {

namespace {

constexpr const char* kUriList = "text/uri-list";
constexpr size_t kMaxListBytes = 1 << 20;  // a megabyte of paths is past any real drop
constexpr size_t kChunk = 16384;

}  // namespace

struct WaylandDrop::Offer {
    wl_data_offer* offer = nullptr;
    bool uris = false;
};

WaylandDrop::WaylandDrop(wl_data_device_manager* manager, wl_seat* seat, Dropped dropped)
    : dropped_(std::move(dropped)) {
    device_ = wl_data_device_manager_get_data_device(manager, seat);
    static const wl_data_device_listener listener = {
        &WaylandDrop::DataOffer, &WaylandDrop::Enter, &WaylandDrop::Leave,
        &WaylandDrop::Motion,    &WaylandDrop::Drop,  &WaylandDrop::Selection};
    wl_data_device_add_listener(device_, &listener, this);
}

WaylandDrop::~WaylandDrop() {
    // EndRead comes first because it takes reading_ out of offers_; the loop then destroys just
    // what is left, and no offer twice.
    EndRead();
    for (Offer* o : offers_) {
        wl_data_offer_destroy(o->offer);
        delete o;
    }
    if (device_ != nullptr) wl_data_device_release(device_);
}

// Destroys the proxy and its entry together. An offer that is not in offers_ is left alone, so a
// second call for the same one does nothing.
void WaylandDrop::Forget(wl_data_offer* offer) {
    auto it = std::find_if(offers_.begin(), offers_.end(),
                           [offer](const Offer* o) { return o->offer == offer; });
    if (it == offers_.end()) return;
    wl_data_offer_destroy(offer);
    delete *it;
    offers_.erase(it);
}

void WaylandDrop::DataOffer(void* data, wl_data_device* /*device*/, wl_data_offer* offer) {
    auto* self = static_cast<WaylandDrop*>(data);
    // The entry is on the heap because the listener keeps its address; growth of offers_ moves the
    // pointers, not the entries. The type events arrive after this one and before the enter that
    // uses them.
    auto* entry = new Offer{offer, false};
    self->offers_.push_back(entry);
    static const wl_data_offer_listener listener = {[](void* d, wl_data_offer*, const char* type) {
                                                        if (std::strcmp(type, kUriList) == 0)
                                                            static_cast<Offer*>(d)->uris = true;
                                                    },
                                                    [](void*, wl_data_offer*, uint32_t) {},
                                                    [](void*, wl_data_offer*, uint32_t) {}};
    wl_data_offer_add_listener(offer, &listener, entry);
}

void WaylandDrop::Enter(void* data, wl_data_device* /*device*/, uint32_t serial,
                        wl_surface* surface, int32_t /*x*/, int32_t /*y*/, wl_data_offer* offer) {
    auto* self = static_cast<WaylandDrop*>(data);
    self->current_ = offer;
    self->target_ = surface;
    self->uris_ = false;
    for (const Offer* o : self->offers_) {
        if (o->offer == offer) self->uris_ = o->uris;
    }
    if (offer == nullptr) return;  // a drag inside another client's own surfaces
    if (self->uris_) {
        wl_data_offer_accept(offer, serial, kUriList);
        wl_data_offer_set_actions(offer, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY,
                                  WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
    } else {
        // A null type tells the source that a drop here would not be taken.
        wl_data_offer_accept(offer, serial, nullptr);
    }
}

void WaylandDrop::Leave(void* data, wl_data_device* /*device*/) {
    auto* self = static_cast<WaylandDrop*>(data);
    // An offer whose list is still being read has to outlive the drag; EndRead lets it go.
    if (self->current_ != nullptr && self->current_ != self->reading_) self->Forget(self->current_);
    self->current_ = nullptr;
    self->target_ = nullptr;
}

void WaylandDrop::Motion(void*, wl_data_device*, uint32_t, int32_t, int32_t) {}

void WaylandDrop::Drop(void* data, wl_data_device* /*device*/) {
    auto* self = static_cast<WaylandDrop*>(data);
    // One list is read at a time: a drop that comes while fd_ is open is ignored, and its offer
    // stays current_ for Leave.
    if (self->current_ == nullptr || !self->uris_ || self->fd_ >= 0) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wl_data_offer_receive(self->current_, kUriList, ends[1]);
    // The request carries its own duplicate of the write end. Ours must be closed, or Read would
    // never see the end of the pipe.
    close(ends[1]);
    self->fd_ = ends[0];
    self->reading_ = self->current_;
    self->reading_target_ = self->target_;
    self->list_.clear();
    // The compositor sends leave after drop; the offer lives until read.
    self->current_ = nullptr;
}

void WaylandDrop::Selection(void* data, wl_data_device* /*device*/, wl_data_offer* offer) {
    // The clipboard is not used: its offers are let go at once.
    if (offer != nullptr) static_cast<WaylandDrop*>(data)->Forget(offer);
}

void WaylandDrop::Read() {
    if (fd_ < 0) return;
    char chunk[kChunk];
    for (;;) {
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            list_.append(chunk, static_cast<size_t>(n));
            // The size is tested after the append, so list_ can reach 1048576 + 16384 bytes before
            // the read is given up.
            if (list_.size() > kMaxListBytes) break;  // not a list of files: dropped whole
            continue;
        }
        // Nothing is lost by returning: fd_ and list_ stay as they are, and the next call carries
        // on.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;  // more to come
        if (n == 0) {
            wl_data_offer_finish(reading_);
            const std::vector<std::string> paths = FilePathsFromUriList(list_);
            // EndRead clears the target and the list, so both are taken out before it. The
            // callback then runs with the pipe closed and this object ready for another drop.
            wl_surface* target = reading_target_;
            EndRead();
            if (!paths.empty()) dropped_(target, paths);
            return;
        }
        break;
    }
    EndRead();
}

void WaylandDrop::EndRead() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (reading_ != nullptr) Forget(reading_);
    reading_ = nullptr;
    reading_target_ = nullptr;
    list_.clear();
}

}  // namespace kit::server

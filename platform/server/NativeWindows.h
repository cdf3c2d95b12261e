#ifndef KIT_SERVER_NATIVEWINDOWS_H
#define KIT_SERVER_NATIVEWINDOWS_H

#include <Errors.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisplayServer.h"
#include "Translate.h"

namespace kit::server {

// A driver's native windows by kit window, kept in step with the server's
// list. Native is the driver's window class: it has Parent(), RegainFocus()
// and Update(const WindowInfo&).
template <typename Native>
class NativeWindows {
public:
    using Map = std::map<WindowId, std::unique_ptr<Native>>;

    // create(state, parent native or null, &native, &why) makes a shown
    // window's native one and returns B_OK. Not B_OK when one could not be
    // made, with why: without its window the application cannot be used, so
    // the driver ends it.
    template <typename Create>
    status_t Sync(const std::vector<WindowState>& windows, Create&& create, std::string* error) {
        // Gone or hidden windows first, so a window shown again is created afresh.
        std::vector<WindowId> uncovered;  // windows a closed modal one was over
        for (auto it = windows_.begin(); it != windows_.end();) {
            bool keep = false;
            for (const WindowState& w : windows) {
                if (w.id == it->first) keep = w.shown;
            }
            if (!keep && it->second->Parent() != kNoWindow)
                uncovered.push_back(it->second->Parent());
            it = keep ? std::next(it) : windows_.erase(it);
        }
        for (WindowId id : uncovered) {
            if (Native* native = Find(id)) native->RegainFocus();
        }
        for (const WindowState& w : windows) {
            if (!w.shown) continue;
            auto found = windows_.find(w.id);
            if (found != windows_.end()) {
                found->second->Update(w.info);
                continue;
            }
            std::string why;
            std::unique_ptr<Native> native;
            if (const status_t status = create(w, Find(w.info.parent), &native, &why);
                status != B_OK) {
                *error = pentova::format(pentova::tr("cannot open a window: %s"), why.c_str());
                return status;
            }
            windows_.emplace(w.id, std::move(native));
        }
        return B_OK;
    }

    // The shown modal window when the user went to another window of the
    // application (activated it, pressed in it): the modal may have been
    // minimised, and nothing else answers while it is up. Null when there
    // is none or the user went to the modal itself.
    Native* ModalAwayFrom(const DisplayServer& server, WindowId id) const {
        const WindowId modal = server.ModalWindow();
        return modal != kNoWindow && modal != id ? Find(modal) : nullptr;
    }

    // The native window of a kit window, or null.
    Native* Find(WindowId id) const {
        auto found = windows_.find(id);
        return found == windows_.end() ? nullptr : found->second.get();
    }

    void Clear() {
        // Modal windows go before the windows they belong to.
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) it->second.reset();
        windows_.clear();
    }

    typename Map::const_iterator begin() const { return windows_.begin(); }
    typename Map::const_iterator end() const { return windows_.end(); }

private:
    Map windows_;
};

}  // namespace kit::server

#endif

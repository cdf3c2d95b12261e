#ifndef PENTOVA_TESTS_SUPPORT_FAKEWL_FAKECOMPOSITOR_H
#define PENTOVA_TESTS_SUPPORT_FAKEWL_FAKECOMPOSITOR_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_client;
struct wl_display;
struct wl_global;
struct wl_resource;

namespace pentova::testing {

// The least of a desktop compositor, in the test's own process, for what no
// installed compositor offers or lets a test do: wl_compositor, wl_shm, a
// seat with a pointer, xdg-shell, xdg_wm_dialog_v1 and, if asked, the
// viewporter with wp_fractional_scale_v1, whose preferred scale the test
// changes at will. It shows nothing; it keeps what each client's toplevels
// asked for and their latest pixels. Runs only while PumpUntil is called.
class FakeCompositor {
public:
    struct Toplevel {
        std::string title;
        Toplevel* parent = nullptr;
        bool modal = false;               // through xdg_dialog_v1
        bool modal_before_first = false;  // said so before its first commit
        int commits = 0;
        int buffer_width = 0, buffer_height = 0;              // of the latest buffer committed
        std::vector<uint32_t> pixels;                         // its ARGB pixels, row after row
        int buffer_scale = 1;                                 // wl_surface.set_buffer_scale
        int destination_width = -1, destination_height = -1;  // the viewport's, if set
        wl_resource* surface = nullptr;
        wl_resource* resource = nullptr;
        FakeCompositor* compositor = nullptr;  // its own
    };

    FakeCompositor() = default;
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    struct Offers {
        bool fractional = false;  // the viewporter and wp_fractional_scale_v1
        int output_scale = 0;     // one wl_output of this scale; none when 0
    };
    // Listens on a socket in a runtime directory of its own.
    bool Start(std::string* error, const Offers& offers);
    bool Start(std::string* error) { return Start(error, Offers{}); }
    const std::string& RuntimeDir() const { return runtime_dir_; }
    const std::string& Socket() const { return socket_; }
    // Serves clients until holds() or the deadline; whether it held.
    bool PumpUntil(const std::function<bool()>& holds, int timeout_ms);
    // A left click at (x, y) of the toplevel's surface, logical.
    void Click(const Toplevel& toplevel, double x, double y);
    // Says the scale the toplevel should be drawn at, in 120ths; false when
    // its client asked for no fractional scale.
    bool PreferScale(const Toplevel& toplevel, uint32_t scale_120);
    const std::vector<std::unique_ptr<Toplevel>>& Toplevels() const { return toplevels_; }

    // For the protocol's handlers.
    struct Surface;
    Toplevel* AddToplevel(Surface* surface, wl_resource* resource);
    Toplevel* FindToplevel(wl_resource* resource) const;
    void AddPointer(wl_resource* pointer) { pointers_.push_back(pointer); }
    void DropPointer(wl_resource* pointer);
    uint32_t NextSerial() { return ++serial_; }
    int OutputScale() const { return output_scale_; }

private:
    wl_display* display_ = nullptr;
    std::string runtime_dir_, socket_;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
    std::vector<wl_resource*> pointers_;
    uint32_t serial_ = 0;
    int output_scale_ = 0;
};

}  // namespace pentova::testing

#endif

#include "DesktopDriver.h"

#include "DesktopSupport.h"
#include "RenderTextMetrics.h"
#include "TextWarmer.h"

namespace kit::server::desktop {

namespace {
constexpr const char* kSdlBackEnds = "SDL_VIDEODRIVER";
enum WaitFd { kDisplayFd, kWakeFd, kExtraFd, kWaitFds };
}  // namespace

status_t DesktopDriver::Open(DisplayServer& server, std::string* error) {
    const bool chosen = ChosenByName(Name());
    if (!chosen && GivesWayToSdl() && IsSet(kSdlBackEnds)) return B_ERROR;
    if (const DisplayVariable display = Display(); display.name != nullptr) {
        if (!IsSet(display.name)) {
            if (chosen && error) *error = NoDisplayMessage(display.unset);
            Shutdown();
            return B_ERROR;
        }
        display_name_ = Value(display.name);
    }
    if (const status_t status = Available(chosen, error); status != B_OK) {
        Shutdown();
        return status;
    }
    // Opening the fonts is the renderer's slow first step; it runs while
    // the driver connects instead of after it.
    font_warmup_.Start();
    status_t status = Connect(server, chosen, error);
    if (status == B_OK) status = wake_.Open(error);
    if (status != B_OK) {
        Shutdown();
        return status;
    }
    exit_after_first_frame_ = ExitAfterFirstFrame();
    return B_OK;
}

std::optional<ProgramExit> DesktopDriver::Pump(DisplayServer& server) {
    const std::vector<WindowState> windows = server.Windows();
    std::optional<ProgramExit> exit = SyncWindows(windows);
    if (!exit) exit = RequireFonts(font_warmup_);
    if (!exit) exit = ReadInput(server);
    for (const WindowState& window : windows) {
        if (exit) break;
        bool shown = false;
        exit = PresentWindow(window, &shown);
        if (!exit && shown && exit_after_first_frame_) {
            // Launch measurements end once the display shows the frame.
            exit = AwaitShown();
            if (!exit) exit = FirstFrameShown();
        }
    }
    Flush();
    if (std::optional<ProgramExit> lost = Lost()) return lost;
    return exit;
}

void DesktopDriver::Wait(int timeout_ms) {
    pollfd fds[kWaitFds] = {{-1, 0, 0}, {wake_.ReadFd(), POLLIN, 0}, {ExtraFd(), POLLIN, 0}};
    if (!PrepareWait(&fds[kDisplayFd])) return;
    const int timer = NextTimerMs();
    if (timer >= 0 && (timeout_ms < 0 || timer < timeout_ms)) timeout_ms = timer;
    if (poll(fds, kWaitFds, timeout_ms) <= 0) fds[kDisplayFd].revents = 0;
    FinishWait(fds[kDisplayFd]);
    if (fds[kWakeFd].revents & POLLIN) wake_.Drain();
}

void DesktopDriver::PrepareFirstFrame(const render::DrawList& frame) {
    // The labels' first rasterising is most of a cold frame's time.
    render::WarmText(frame);
}

void DesktopDriver::Close(DisplayServer& /*server*/) { Shutdown(); }

TextMetrics& DesktopDriver::Metrics() { return render::RenderTextMetrics::Get(); }

void DesktopDriver::Shutdown() {
    font_warmup_.Join();
    wake_.Close();
    Disconnect();
}

}  // namespace kit::server::desktop

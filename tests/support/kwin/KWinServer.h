#ifndef PENTOVA_TESTS_SUPPORT_KWIN_KWINSERVER_H
#define PENTOVA_TESTS_SUPPORT_KWIN_KWINSERVER_H

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>

#include "tests/platform/server/sdl/ChildProcess.h"

namespace pentova::testing {

// A private KDE kwin for one test: its virtual back end with one 1024 x 768
// output, on a session bus of its own, in a runtime directory of its own.
// The installed binary carries a file capability a container may refuse, so
// a copy runs. Keys go in through its fake-input protocol (kwin_keys);
// windows are closed through a kwin script, as its close box would.
class KWinServer {
public:
    static bool Installed(const char* keys_helper, std::string* missing);

    KWinServer() = default;
    ~KWinServer();
    KWinServer(const KWinServer&) = delete;
    KWinServer& operator=(const KWinServer&) = delete;

    bool Start(const char* keys_helper, std::string* error);
    ChildProcess::Env ClientEnv() const;
    // Sends one key ("Return", "Escape") and waits until it has been sent.
    bool Key(const std::string& name);
    // Asks the active window to close, as its title bar's close box does.
    bool CloseActiveWindow();

private:
    std::string Bus() const;

    std::string runtime_dir_;
    std::unique_ptr<ChildProcess> session_;
    pid_t kwin_ = -1;
    std::unique_ptr<ChildProcess> keys_;
    int fifo_ = -1;
    std::map<std::string, int> sent_;
    int scripts_ = 0;
};

}  // namespace pentova::testing

#endif

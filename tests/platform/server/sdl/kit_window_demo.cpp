// A small kit program for the window tests: one window with one default
// button and a view that draws for itself. Prints "invoked" when the
// button's message arrives, "refs N" and one "ref PATH" line per file when
// files are dropped, "key C" and "key up C" for each key a focused view
// hears (a letter, a digit), and quits with status 0 when the window is closed.
//
//   kit_window_demo [--frame L,T,R,B] [--title TEXT] [--flags N]
//                   [--button L,T,R,B] [--alert] [--x-error-after-exit]
//
// --flags takes window flags (default 0x42: not resizable, not zoomable);
// --alert makes each invocation open a modal alert and print "alert N" with
// the button the alert ended with. --x-error-after-exit provokes an X error
// once the application has closed the display: SDL then has put back the
// error handler it found, which must not end the program.

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32 kInvoked = 0x696E766B;  // 'invk'
constexpr uint32 kDefaultFlags = B_NOT_RESIZABLE | B_NOT_ZOOMABLE;
constexpr uchar kGrey = 219;
constexpr int kRectFields = 4;

struct Options {
    BRect frame{200, 200, 582, 600};
    BRect button{20, 20, 120, 50};
    const char* title = "Kit Window Demo";
    uint32 flags = kDefaultFlags;
    bool alert = false;
    bool x_error_after_exit = false;
};

bool ParseRect(const char* text, BRect* rect) {
    float v[kRectFields];
    if (std::sscanf(text, "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]) != kRectFields) return false;
    *rect = BRect(v[0], v[1], v[2], v[3]);
    return true;
}

bool Parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--alert") == 0) {
            options->alert = true;
        } else if (std::strcmp(argv[i], "--x-error-after-exit") == 0) {
            options->x_error_after_exit = true;
        } else if (has_value && std::strcmp(argv[i], "--frame") == 0) {
            if (!ParseRect(argv[++i], &options->frame)) return false;
        } else if (has_value && std::strcmp(argv[i], "--button") == 0) {
            if (!ParseRect(argv[++i], &options->button)) return false;
        } else if (has_value && std::strcmp(argv[i], "--title") == 0) {
            options->title = argv[++i];
        } else if (has_value && std::strcmp(argv[i], "--flags") == 0) {
            options->flags = static_cast<uint32>(std::strtoul(argv[++i], nullptr, 0));
        } else {
            return false;
        }
    }
    return true;
}

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// A view that draws for itself: a red square in a blue outline.
class Swatch : public BView {
public:
    Swatch() : BView(BRect(200, 100, 219, 119), "swatch", B_FOLLOW_NONE, B_WILL_DRAW) {}
    void Draw(BRect) override {
        SetHighColor(255, 0, 0);
        FillRect(Bounds());
        SetHighColor(0, 0, 255);
        StrokeRect(Bounds());
    }
};

// Holds the focus and says which printable keys reach it.
class KeyEcho : public BView {
public:
    KeyEcho() : BView(BRect(0, 0, 9, 9), "keys", B_FOLLOW_NONE, 0) {}
    void KeyDown(const char* bytes, int32) override { Echo("key ", bytes); }
    void KeyUp(const char* bytes, int32) override { Echo("key up ", bytes); }

private:
    static void Echo(const char* kind, const char* bytes) {
        if (bytes[0] <= ' ') return;  // Tab, Enter, the arrows: not for the log
        std::printf("%s%s\n", kind, bytes);
        std::fflush(stdout);
    }
};

class DemoWindow : public BWindow {
public:
    explicit DemoWindow(const Options& options)
        : BWindow(options.frame, options.title, B_TITLED_WINDOW, options.flags),
          alert_(options.alert) {
        BView* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
        root->SetViewColor(kGrey, kGrey, kGrey);
        AddChild(root);
        BButton* button = new BButton(options.button, "button", "Press", new BMessage(kInvoked));
        root->AddChild(button);
        button->SetTarget(this);
        button->MakeDefault(true);
        root->AddChild(new Swatch());
        auto* keys = new KeyEcho();
        root->AddChild(keys);
        keys->MakeFocus(true);
    }

    void MessageReceived(BMessage* message) override {
        if (message->what != kInvoked) {
            BWindow::MessageReceived(message);
            return;
        }
        Say("invoked");
        if (alert_) {
            const int32 index = (new BAlert("Demo Alert", "An alert over the window.", "OK"))->Go();
            std::printf("alert %d\n", static_cast<int>(index));
            std::fflush(stdout);
        }
    }

    bool QuitRequested() override {
        be_app->PostMessage(B_QUIT_REQUESTED);
        return true;
    }

private:
    bool alert_;
};

class DemoApplication : public BApplication {
public:
    explicit DemoApplication(const Options& options)
        : BApplication("application/x-vnd.pentova-kit-window-demo") {
        (new DemoWindow(options))->Show();
    }

    void RefsReceived(BMessage* message) override {
        int32 count = 0;
        entry_ref ref;
        while (message->FindRef("refs", count, &ref) == B_OK) ++count;
        std::printf("refs %d\n", static_cast<int>(count));
        for (int32 i = 0; i < count; ++i) {
            message->FindRef("refs", i, &ref);
            BPath path(&ref);
            std::printf("ref %s\n", path.InitCheck() == B_OK ? path.Path() : "?");
        }
        std::fflush(stdout);
    }
};

// An event sent to a window that is gone: BadWindow, read by the sync.
void ProvokeXError() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    const Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    Say("x error provoked");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: kit_window_demo [--frame L,T,R,B] [--title TEXT] [--flags N] "
                     "[--button L,T,R,B] [--alert] [--x-error-after-exit]\n");
        return 2;
    }
    {
        DemoApplication app(options);
        app.Run();
    }
    if (options.x_error_after_exit) ProvokeXError();
    return 0;
}

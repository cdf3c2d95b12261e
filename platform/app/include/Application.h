#ifndef _APPLICATION_H
#define _APPLICATION_H

// The application: its loop runs on the thread that calls Run() and also
// drives the display server. `be_app` is the application object.

#include <AppDefs.h>
#include <Looper.h>

class BWindow;

class BApplication : public BLooper {
public:
    // Opens the display driver; when it cannot open, prints its one-line
    // error to standard error and exits with status 1.
    explicit BApplication(const char* signature);
    // Ends every remaining window and thread. After a SIGINT or SIGTERM the
    // default action of that signal is restored and the signal raised again,
    // so the exit status tells which signal ended the program.
    ~BApplication() override;

    // Runs the loop on the calling thread until the application quits.
    thread_id Run() override;
    // Ends Run(); on another thread than Run's it only asks the loop to end.
    void Quit() override;
    // Default: asks every window whether it may quit (each that agrees
    // closes); true when all agreed.
    bool QuitRequested() override;

    virtual void ReadyToRun();
    virtual void ArgvReceived(int32 argc, char** argv);
    virtual void RefsReceived(BMessage* message);
    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // Live windows only: a window that has closed is no longer listed.
    int32 CountWindows() const;
    BWindow* WindowAt(int32 index) const;

    const char* Signature() const;

private:
    struct Internals;
    void RunLoop();
    void Shutdown();
    bool AskWindowsToQuit();

    std::unique_ptr<Internals> internals_;
};

extern BApplication* be_app;

#endif

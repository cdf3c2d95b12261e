#ifndef KIT_TESTS_PLATFORM_APP_SIGNALCHILD_H
#define KIT_TESTS_PLATFORM_APP_SIGNALCHILD_H

// What the signal tests and their child program agree on.

constexpr const char* kSignalChildIdle = "idle";
constexpr const char* kSignalChildAlertOpen = "alert";
constexpr const char* kSignalChildBeforeRun = "before-run";
// Holds a QuitHold (a file being written) until a byte comes on
// kSignalChildReleaseFd, then writes kSignalChildWritten and lets go.
constexpr const char* kSignalChildHolding = "holding";
constexpr int kSignalChildReleaseFd = 65;
constexpr char kSignalChildWritten = 'w';
constexpr int kSignalChildSetupFailed = 3;
constexpr int kSignalChildRunReturned = 4;

#endif

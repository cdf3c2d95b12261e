#ifndef KIT_TESTS_PLATFORM_APP_SIGNALCHILD_H
#define KIT_TESTS_PLATFORM_APP_SIGNALCHILD_H

// What the signal tests and their child program agree on.

constexpr const char* kSignalChildIdle = "idle";
constexpr const char* kSignalChildAlertOpen = "alert";
constexpr const char* kSignalChildBeforeRun = "before-run";
constexpr int kSignalChildSetupFailed = 3;
constexpr int kSignalChildRunReturned = 4;

#endif

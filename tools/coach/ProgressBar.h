#ifndef PENTOVA_COACH_PROGRESSBAR_H
#define PENTOVA_COACH_PROGRESSBAR_H

#include <cstdint>
#include <cstdio>

// A one-line bar on a terminal, redrawn only when the percentage changes.
class ProgressBar {
public:
    // Draws nothing unless `out` is a terminal.
    ProgressBar(std::FILE* out, int64_t total);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(int64_t done);

private:
    std::FILE* out_;
    int64_t total_;
    bool enabled_;
    int shown_ = -1;
};

#endif

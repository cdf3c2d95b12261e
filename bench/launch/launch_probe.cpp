// Measures programs from outside under one X server: time from fork until the
// window's pixels show the first frame, peak resident memory at that moment,
// and (for board programs) XTest click on Roll until the dice change.
//
//   launch_probe [-r RUNS] [-c ROLLS] [-s FILE] [-w WINDOW] NAME:KIND:PATH...
//
// -w WINDOW: the programs run on Wayland (without DISPLAY) and are watched
// on Weston's output, the X window WINDOW.
//
// -s writes where the first program's resident memory goes at its last
// launch's first frame (smaps, summed by mapping) to FILE.
//
// KIND is "board" (the game's 66 controls: done when the Roll label is drawn
// on the grey background) or "fill" (a window filled with the grey). The
// first program is compared with each of the others.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Child.h"
#include "MemoryMap.h"
#include "WestonProbe.h"
#include "XProbe.h"

namespace {

using Clock = std::chrono::steady_clock;
using launch::Area;

constexpr int kWidth = 383, kHeight = 401;
constexpr uint32_t kGrey = 0xDBDBDB;
constexpr int kDarkSum = 3 * 100;  // text is darker than this, summed over R, G and B
constexpr Area kRollLabel{285, 360, 90, 30};
constexpr Area kBackground{150, 245, 1, 1};  // between the score card and the dice
constexpr Area kFillPoint{kWidth / 2, kHeight / 2, 1, 1};
constexpr Area kDice{0, 257, kWidth, 52};
constexpr int kRollX = 330, kRollY = 375;
constexpr int kRollsPerCategory = 3;
constexpr int kCategoriesBeforeEnd = 12;  // the thirteenth ends the game with an alert
// Category buttons' centres, in category order (the game's layout).
constexpr int kCategoryX[] = {50, 50, 50, 50, 50, 50, 165, 165, 165, 165, 165, 165};
constexpr int kCategoryRow = 35, kCategoryFirstY = 20;
constexpr auto kPoll = std::chrono::microseconds(200);
constexpr auto kLaunchLimit = std::chrono::seconds(10);
constexpr auto kFrameLimit = std::chrono::milliseconds(500);
constexpr auto kSettle = std::chrono::milliseconds(30);
constexpr double kKiBPerMiB = 1024;

struct Program {
    std::string name;
    bool board = true;
    std::string path;
    std::vector<double> first_ms;
    std::vector<double> peak_mib;
    std::vector<double> click_ms;
    std::vector<std::string> env;  // NAME=value for this program only
};

bool Dark(uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xFF) + static_cast<int>((rgb >> 8) & 0xFF) +
               static_cast<int>(rgb & 0xFF) <
           kDarkSum;
}

bool FirstFrameShown(launch::Screen& x, bool board) {
    if (!board) {
        const auto p = x.Read(kFillPoint);
        return !p.empty() && p[0] == kGrey;
    }
    const auto back = x.Read(kBackground);
    if (back.empty() || back[0] != kGrey) return false;
    const auto label = x.Read(kRollLabel);
    return std::any_of(label.begin(), label.end(), Dark);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Clicks Roll and waits for the dice to change; the time it took, or a
// negative value when they did not change (the same faces came up).
double TimedRoll(launch::Screen& x) {
    const auto before = x.Read(kDice);
    x.Click(kRollX, kRollY);
    const auto start = Clock::now();
    while (Clock::now() - start < kFrameLimit) {
        const auto now = x.Read(kDice);
        if (!now.empty() && now != before) return Ms(Clock::now() - start);
    }
    return -1;
}

// One launch: first frame and peak memory (and its mappings, when a file is
// named); then, when asked, timed rolls.
bool RunOnce(launch::Screen& x, Program& p, int rolls, const std::string& smaps) {
    x.Listen();
    const auto start = Clock::now();
    launch::Child child(p.path, p.env);
    if (!child.Started()) return false;
    while (true) {
        if (!child.Alive() || Clock::now() - start > kLaunchLimit) {
            std::fprintf(stderr, "launch_probe: %s showed no first frame\n", p.name.c_str());
            return false;
        }
        if (x.Found(kWidth, kHeight) && FirstFrameShown(x, p.board)) break;
        std::this_thread::sleep_for(kPoll);
    }
    p.first_ms.push_back(Ms(Clock::now() - start));
    p.peak_mib.push_back(child.PeakKiB() / kKiBPerMiB);
    if (!smaps.empty() && !launch::MemoryMap(child.Pid()).Write(smaps, p.name)) {
        std::fprintf(stderr, "launch_probe: cannot write %s; check the path\n", smaps.c_str());
        return false;
    }
    for (int i = 0; i < rolls; ++i) {
        if (i > 0 && i % kRollsPerCategory == 0) {
            // Three rolls used: score one so that the next Roll really rolls.
            const int k = i / kRollsPerCategory - 1;
            x.Click(kCategoryX[k], kCategoryFirstY + kCategoryRow * (k % 6));
            std::this_thread::sleep_for(kSettle);
        }
        const double ms = TimedRoll(x);
        if (ms >= 0) p.click_ms.push_back(ms);
    }
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: launch_probe [-r RUNS] [-c ROLLS] [-s FILE] [-w WINDOW] "
                 "NAME:board|fill:PATH[:VAR=VALUE...]...\n");
    return 2;
}

void Ratio(const char* what, double mine, double theirs) {
    if (theirs > 0) std::printf("  %-12s %6.2fx", what, mine / theirs);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, rolls = kRollsPerCategory * kCategoriesBeforeEnd;
    std::string smaps;
    Window output = 0;
    int opt;
    while ((opt = getopt(argc, argv, "r:c:s:w:")) != -1) {
        if (opt == 'r')
            runs = std::atoi(optarg);
        else if (opt == 'c')
            rolls = std::min(std::atoi(optarg), rolls);
        else if (opt == 's')
            smaps = optarg;
        else if (opt == 'w')
            output = std::strtoul(optarg, nullptr, 0);
        else
            return Usage();
    }
    std::vector<Program> programs;
    for (int i = optind; i < argc; ++i) {
        const std::string entry = argv[i];
        const size_t a = entry.find(':'), b = a == std::string::npos ? a : entry.find(':', a + 1);
        if (b == std::string::npos) return Usage();
        const std::string kind = entry.substr(a + 1, b - a - 1);
        if (kind != "board" && kind != "fill") return Usage();
        // The path, then the program's own environment, each after a colon.
        std::vector<std::string> parts;
        for (size_t from = b + 1;;) {
            const size_t to = entry.find(':', from);
            parts.push_back(entry.substr(from, to == std::string::npos ? to : to - from));
            if (to == std::string::npos) break;
            from = to + 1;
        }
        const std::string path = parts.front();
        parts.erase(parts.begin());
        programs.push_back({entry.substr(0, a), kind == "board", path, {}, {}, {}, parts});
    }
    if (programs.empty() || runs < 1) return Usage();
    std::unique_ptr<launch::Screen> screen;
    bool ok = false;
    if (output != 0) {
        auto weston = std::make_unique<launch::WestonProbe>(output, kGrey);
        ok = weston->Ok();
        screen = std::move(weston);
        // The programs see the compositor alone, as in a session without XWayland.
        unsetenv("DISPLAY");
    } else {
        auto xprobe = std::make_unique<launch::XProbe>();
        ok = xprobe->Ok();
        screen = std::move(xprobe);
    }
    if (!ok) {
        std::fprintf(stderr, "launch_probe: cannot open the display; run it under Xvfb\n");
        return 1;
    }
    launch::Screen& x = *screen;
    // Interleaved rounds, so that a slow moment of the machine hits every program.
    // Round 0 only warms the caches. Every other round also times the rolls: a
    // click takes well under a millisecond, so one launch's rolls are too few.
    for (int r = 0; r <= runs; ++r) {
        for (Program& p : programs) {
            const bool last = r == runs;
            const bool mapped = last && &p == &programs.front();
            if (!RunOnce(x, p, r > 0 && p.board ? rolls : 0, mapped ? smaps : std::string()))
                return 1;
            if (r == 0) p.first_ms.clear(), p.peak_mib.clear();
        }
    }
    std::printf("%-12s %18s %16s %18s\n", "program", "first frame (ms)", "peak RSS (MiB)",
                "click->frame (ms)");
    for (const Program& p : programs) {
        std::printf("%-12s %18.1f %16.2f", p.name.c_str(), Median(p.first_ms), Median(p.peak_mib));
        if (p.board) std::printf(" %18.2f", Median(p.click_ms));
        std::printf("\n");
    }
    const Program& me = programs.front();
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program& other = programs[i];
        std::printf("%s / %-8s", me.name.c_str(), other.name.c_str());
        Ratio("first frame", Median(me.first_ms), Median(other.first_ms));
        Ratio("peak memory", Median(me.peak_mib), Median(other.peak_mib));
        if (me.board && other.board) Ratio("click", Median(me.click_ms), Median(other.click_ms));
        std::printf("\n");
    }
    std::printf(
        "(medians of %d launches; click: %d rolls in each launch, a category scored every "
        "%d)\n",
        runs, rolls, kRollsPerCategory);
    return 0;
}

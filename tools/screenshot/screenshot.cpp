// Runs the real board off screen, applies a scripted sequence of presses and
// writes the window as a PNG.
//
//   pentova-screenshot [--trainer] [--seed N] [--scale N] [--press a,b,...] out.png
//
// --scale draws the window as on a desktop of that scale (1 to 4 in steps of
// 0.05, such as 1.25): N device pixels per pixel of the board.
//
// Presses: roll, new, hold1..hold5, ones, twos, threes, fours, fives, sixes,
// threekind, fourkind, fullhouse, smstraight, lgstraight, chance, fivekind,
// enter (the Enter key), okie (the alert's button). With --trainer the
// trainer's window is shot instead, and more presses exist: follow (clicks
// what the coach advises once it has answered: the holds, then Roll or the
// category) and the trainer's keys: advice (hides or shows the advice),
// practice, review, why, and in the review next, previous and nextturn.
#include <Alert.h>
#include <Button.h>
#include <Window.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CoachEngine.h"
#include "CommandLine.h"
#include "DisplayScale.h"
#include "DisplayServer.h"
#include "HeadlessTest.h"
#include "Locale.h"
#include "OffscreenDriver.h"
#include "Pentova.h"
#include "PentovaView.h"
#include "PentovaWindow.h"
#include "TerminalEscape.h"
#include "TrainerApplication.h"
#include "TrainerCoach.h"
#include "TrainerWindow.h"
#include "Translate.h"

namespace {

bool fixed_seed = false;
unsigned seed_value = 0;

const char kUsage[] =
    "usage: pentova-screenshot [--trainer] [--seed N] [--scale N] [--press a,b,...] out.png\n"
    "Draws the game's window (or the trainer's) off screen into a PNG file, after\n"
    "pressing the buttons named in order.\n"
    "\n"
    "  --trainer        the trainer's window instead of the game's\n"
    "  --seed N         the dice's seed, for the same dice every time\n"
    "  --scale N        the desktop's scale, 1 to 4\n"
    "  --press a,b,...  what to press: roll, new, hold1 ... hold5, the categories\n"
    "                   (ones ... fivekind), enter, okie (the alert's button); with\n"
    "                   --trainer also follow, advice, practice, review, next,\n"
    "                   previous, nextturn\n"
    "  --help           this text\n"
    "  --version        the version\n";

int usage(const char* why) {
    return pentova::shell::CommandLine::refuse("pentova-screenshot", why, kUsage);
}

BButton* BoardButton(PentovaView* v, const std::string& name) {
    const std::map<std::string, BButton*> buttons = {{"roll", v->Button_roll},
                                                     {"hold1", v->Button_hold1},
                                                     {"hold2", v->Button_hold2},
                                                     {"hold3", v->Button_hold3},
                                                     {"hold4", v->Button_hold4},
                                                     {"hold5", v->Button_hold5},
                                                     {"ones", v->Button_ones},
                                                     {"twos", v->Button_twos},
                                                     {"threes", v->Button_threes},
                                                     {"fours", v->Button_fours},
                                                     {"fives", v->Button_fives},
                                                     {"sixes", v->Button_sixes},
                                                     {"threekind", v->Button_threekind},
                                                     {"fourkind", v->Button_fourkind},
                                                     {"fullhouse", v->Button_fullhouse},
                                                     {"smstraight", v->Button_smstraight},
                                                     {"lgstraight", v->Button_lgstraight},
                                                     {"chance", v->Button_chance},
                                                     {"fivekind", v->Button_fivekind}};
    auto it = buttons.find(name);
    if (it != buttons.end()) return it->second;
    if (name == "new") return dynamic_cast<BButton*>(v->FindView("New"));
    return nullptr;
}

BPoint centre(BButton* button) {
    const BRect f = button->ConvertToWindow(button->Bounds());
    return BPoint((f.left + f.right) / 2, (f.top + f.bottom) / 2);
}

constexpr int kEngineWaitMs = 60000;

// The buttons that carry out the coach's advice, once it has answered.
std::vector<BButton*> followAdvice(kit::testing::HeadlessSession& session, TrainerWindow* window) {
    window->coach().engine().waitIdle(kEngineWaitMs);
    session.WaitIdle();
    if (!window->Lock()) return {};
    std::vector<BButton*> clicks;
    const auto& advice = window->coach().shownAdvice();
    if (advice) clicks = window->board->buttonsFor(advice->best);
    window->Unlock();
    return clicks;
}

}  // namespace

// With --seed, every reseed of the game uses that seed instead of the clock.
extern "C" void srand(unsigned seed) {
    using SrandFn = void (*)(unsigned);
    static SrandFn real = reinterpret_cast<SrandFn>(dlsym(RTLD_NEXT, "srand"));
    if (real) real(fixed_seed ? seed_value : seed);
}

int main(int argc, char** argv) {
    pentova::Locale::setUp();
    std::vector<std::string> presses;
    std::string out;
    kit::render::DeviceScale scale;
    bool trainer = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        using pentova::shell::CommandLine;
        if (const CommandLine::Standard standard = CommandLine::standard(arg);
            standard != CommandLine::Standard::None)
            return CommandLine::answer(standard, "pentova-screenshot", kUsage);
        if (arg == "--trainer") {
            trainer = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed_value = static_cast<unsigned>(std::strtoul(argv[++i], &end, 10));
            if (*end) return usage(pentova::tr("--seed takes a whole number"));
            fixed_seed = true;
        } else if (arg == "--scale" && i + 1 < argc) {
            const auto value = kit::render::DeviceScale::Parse(argv[++i]);
            if (!value)
                return usage(pentova::tr("--scale takes a number from 1 to 4 in steps of 0.05"));
            scale = *value;
        } else if (arg == "--press" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string p; std::getline(list, p, ',');)
                if (!p.empty()) presses.push_back(p);
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            return usage(pentova::format(pentova::tr("unknown argument '%s'"),
                                         kit::EscapeForTerminal(arg).c_str())
                             .c_str());
        }
    }
    if (out.empty()) return usage(pentova::tr("no output file given"));

    kit::testing::HeadlessSession session;  // idle waits and input
    kit::server::DisplayServer::InstallDriver(
        std::make_unique<kit::server::OffscreenDriver>(scale));
    std::unique_ptr<BApplication> app;
    BWindow* window = nullptr;
    PentovaView* board = nullptr;
    TrainerWindow* trainerWindow = nullptr;
    if (trainer) {
        TrainerSetup setup;
        setup.keepStats = false;  // a picture must not count as a game played
        auto* a = new TrainerApplication(std::move(setup));
        app.reset(a);
        window = trainerWindow = a->window;
        board = a->window->board;
    } else {
        auto* a = new PentovaApplication();
        app.reset(a);
        window = a->window;
        board = a->window->view;
    }
    session.StartRun(app.get());
    if (!session.WaitIdle()) return usage(pentova::tr("the board did not settle"));
    const std::map<std::string, uint32_t> trainerKeys = {{"advice", kAdviceKey},
                                                         {"practice", kPracticeKey},
                                                         {"review", kReviewKey},
                                                         {"history", kHistoryKey},
                                                         {"why", kWhyKey},
                                                         {"next", kit::server::kKeyRightArrow},
                                                         {"previous", kit::server::kKeyLeftArrow},
                                                         {"nextturn", kit::server::kKeyDownArrow}};
    for (const std::string& press : presses) {
        bool delivered = false;
        if (trainerWindow && press == "follow") {
            delivered = true;
            for (BButton* button : followAdvice(session, trainerWindow)) {
                delivered = session.Click(window, centre(button)) && delivered;
                if (!session.WaitIdle()) return usage(pentova::tr("the board did not settle"));
            }
        } else if (trainerWindow && trainerKeys.count(press)) {
            // The engine first: a key acts on the advice it has answered.
            trainerWindow->coach().engine().waitIdle(kEngineWaitMs);
            session.WaitIdle();
            delivered = session.KeyDown(window, trainerKeys.at(press));
        } else if (press == "enter") {
            BWindow* target = session.ModalWindow() ? session.ModalWindow() : window;
            delivered = session.KeyDown(target, kit::server::kKeyEnter);
        } else if (press == "okie") {
            auto* alert = dynamic_cast<BAlert*>(session.ModalWindow());
            if (!alert) return usage(pentova::tr("'okie' pressed with no alert open"));
            delivered = session.Click(alert, centre(alert->ButtonAt(0)));
        } else {
            BButton* button = BoardButton(board, press);
            if (!button)
                return usage(pentova::format(pentova::tr("unknown press '%s'"),
                                             kit::EscapeForTerminal(press).c_str())
                                 .c_str());
            delivered = session.Click(window, centre(button));
        }
        if (!delivered)
            std::fprintf(stderr, "pentova-screenshot: %s\n",
                         pentova::format(pentova::tr("'%s' was not taken (an alert is open?)"),
                                         kit::EscapeForTerminal(press).c_str())
                             .c_str());
        if (!session.WaitIdle()) return usage(pentova::tr("the board did not settle"));
    }
    if (trainerWindow) {
        trainerWindow->coach().engine().waitIdle(kEngineWaitMs);
        session.WaitIdle();
    }
    BWindow* shot = session.ModalWindow() ? session.ModalWindow() : window;
    std::string error;
    const bool saved = kit::server::OffscreenDriver::SaveWindowPng(
                           kit::server::DisplayServer::Get(),
                           kit::testing::HeadlessSession::IdOf(shot), out, &error, scale) == B_OK;
    if (session.ModalWindow()) session.KeyDown(session.ModalWindow(), kit::server::kKeyEnter);
    session.Stop();
    session.JoinRun(10000);
    app.reset();
    if (!saved) {
        std::fprintf(stderr, "pentova-screenshot: %s\n", kit::EscapeForTerminal(error).c_str());
        return 1;
    }
    return 0;
}

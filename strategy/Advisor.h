#ifndef PENTOVA_STRATEGY_ADVISOR_H
#define PENTOVA_STRATEGY_ADVISOR_H

// Optimal-play advice for any state the board can show, for programs that
// sit beside the game (the coach, the trainer). All scores are expected
// final scores of the game: points on the card plus the expected rest.
//
//   Advisor advisor;                       // real rules, default cache file
//   advisor.start([](double done) { ... }); // loads or builds on its own thread
//   ...
//   auto a = advisor.advise(state);        // waits until the tables are ready

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Result.h"
#include "Rules.h"
#include "dicegamecore.h"

namespace pentova::strategy {

// The game as the board shows it: the model's published state, and whether
// its faces show yet. The engine reads the card from `used` and `scores`;
// the sums, the bonus and `game_over` follow from them.
struct BoardState : game_state {
    // False only in a freshly started program before its first roll: the
    // board shows the start hint, not the dice.
    bool facesVisible = true;

    static BoardState of(const game_state& state, bool facesVisible = true);
};

struct CategoryOption {
    int category = 0;
    int points = 0;  // what the category scores with the faces showing
    int bonus = 0;   // the upper bonus this entry earns (35 or 0)
    double expected = 0.0;
};

struct HoldOption {
    std::array<bool, kDiceCount> hold{};  // dice to hold, by die index; the others are rolled
    double expected = 0.0;
};

struct Action {
    enum class Kind {
        Roll,     // set the holds to `hold`, then press Roll
        Score,    // enter `category`
        NewGame,  // the game is over and no roll improves the next game's start
    };
    Kind kind = Kind::Roll;
    std::array<bool, kDiceCount> hold{};
    int category = -1;
    double expected = 0.0;
};

struct Advice {
    Action best;
    // Every open category if entered now, best first (empty before the first roll).
    std::vector<CategoryOption> categories;
    // Every distinct choice of holds for the next roll, best first (empty when no
    // roll is left or the faces are hidden). After the last entry these are
    // worth the expected final score of the next game.
    std::vector<HoldOption> holds;
    // This game's expected final score with optimal play from here; once the
    // game is over, its final score.
    double expected = 0.0;
    // Expected final score of a game begun with New Game now, with these faces.
    double newGame = 0.0;
    // Expected final score of a game in a freshly started program.
    double freshGame = 0.0;
    bool gameOver = false;

    // Entering `category` now; null when it is used or no roll was made.
    const CategoryOption* categoryOption(int category) const;
    // The roll that keeps the same faces as `hold` keeps of `faces`; null
    // when no roll is left or the faces are hidden.
    const HoldOption* holdOption(const std::array<bool, kDiceCount>& hold,
                                 const std::array<int, kDiceCount>& faces) const;
    // The expected final score after `action` on `faces`; negative when it
    // cannot be taken.
    double valueOf(const Action& action, const std::array<int, kDiceCount>& faces) const;
};

class AdvisorEngine;

// Thread-safe: advise() may be called from any thread, also while the tables
// are still being built (it then waits).
class Advisor {
public:
    struct Options {
        Rules rules = Rules::Carry;
        // The cache file of the tables; empty: none. Unset: defaultCachePath(rules),
        // $XDG_CACHE_HOME/pentova/ (or ~/.cache/pentova/) carry.bin or strategy.bin.
        std::optional<std::string> cachePath;
        int threads = 0;  // 0: one per core
        // A cache file that is not one to replace (see refused()) ends the
        // build at once, with no table: for a program that gives up then.
        bool stopOnRefusal = false;
        // Every set of the game in memory, for players of their own
        // (player()) that go anywhere, such as a simulation's.
        bool keepAll = false;
    };

    // Advice of its own over the advisor's tables, for one thread, while
    // advise() serves one caller at a time.
    class Player {
    public:
        virtual ~Player() = default;
        // As Advisor::advise.
        virtual pentova::Result<Advice> advise(const BoardState& state) = 0;
    };

    Advisor();
    explicit Advisor(Options options);
    ~Advisor();  // stops a build in progress
    Advisor(const Advisor&) = delete;
    Advisor& operator=(const Advisor&) = delete;

    // Loads the tables from the cache file, or builds them (and writes the
    // file), on a thread of its own. `progress` is called on that thread with
    // the fraction done (0..1), last with 1. Calling it again does nothing.
    void start(std::function<void(double)> progress = {});
    bool ready() const;
    double progress() const;  // 0..1
    void wait();              // starts the work if start() was not called
    // One line each about the cache (refused and rebuilt, not saved: why).
    std::vector<std::string> notes() const;
    // Once ready: why the cache file was left alone, when it is not a table
    // of these rules, not a regular file or unreadable (nothing is saved
    // then); empty otherwise. One line naming the file.
    std::string refused() const;

    // The state must be one the board can show: faces 1..6, rolls 0..3,
    // scores possible for their categories; otherwise a reason naming what
    // is not.
    pentova::Result<Advice> advise(const BoardState& state);

    // Waits until ready. Needs Options::keepAll under the game's own rules;
    // null when the build was stopped or refused.
    std::unique_ptr<Player> player();

    Rules rules() const;
    static std::string defaultCachePath(Rules rules);

private:
    std::unique_ptr<AdvisorEngine> engine_;
};

}  // namespace pentova::strategy

#endif

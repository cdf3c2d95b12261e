#include "AdvisorEngine.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "CarryFile.h"
#include "TableCache.h"
#include "TurnPlan.h"

namespace pentova::strategy {

namespace {

constexpr int kMaxFace = 6;

// The dice to hold for a keep: the leftmost dice showing its faces.
std::array<bool, kDice> holdFor(int keep, const std::array<int, kDice>& faces) {
    FaceCounts want = DiceSpace::instance().counts(keep);
    std::array<bool, kDice> hold{};
    for (int d = 0; d < kDice; ++d) {
        uint8_t& n = want[faces[d] - 1];
        if (n > 0) {
            hold[d] = true;
            --n;
        }
    }
    return hold;
}

template <typename T>
void bestFirst(std::vector<T>& v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const T& a, const T& b) { return a.expected > b.expected; });
}

int bonusOf(int upper, int points) {
    return upper < kUpperBonusThreshold && upper + points >= kUpperBonusThreshold ? kUpperBonus : 0;
}

// The best action among the entries and the holds; entering wins ties.
Action choose(const Advice& a) {
    Action best;
    if (!a.categories.empty()) {
        best.kind = Action::Kind::Score;
        best.category = a.categories.front().category;
        best.expected = a.categories.front().expected;
    }
    if (!a.holds.empty() && (a.categories.empty() || a.holds.front().expected > best.expected)) {
        best.kind = Action::Kind::Roll;
        best.category = -1;
        best.hold = a.holds.front().hold;
        best.expected = a.holds.front().expected;
    }
    return best;
}

}  // namespace

AdvisorEngine::AdvisorEngine(Advisor::Options options) : options_(std::move(options)) {}

AdvisorEngine::~AdvisorEngine() {
    stop_ = true;
    if (builder_.joinable()) builder_.join();
}

void AdvisorEngine::start(std::function<void(double)> progress) {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    builder_ = std::jthread([this, progress = std::move(progress)] {
        build(progress);
        {
            std::lock_guard done(mutex_);
            ready_ = true;
        }
        readyChanged_.notify_all();
    });
}

void AdvisorEngine::wait() {
    start({});
    std::unique_lock lock(mutex_);
    readyChanged_.wait(lock, [this] { return ready_.load(); });
}

std::vector<std::string> AdvisorEngine::notes() const {
    std::lock_guard lock(mutex_);
    return notes_;
}

void AdvisorEngine::note(std::string line) {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(line));
}

void AdvisorEngine::build(const std::function<void(double)>& progress) {
    auto report = [&](double f) {
        progress_ = f;
        if (progress) progress(f);
    };
    const std::string path =
        options_.cachePath ? *options_.cachePath : Advisor::defaultCachePath(options_.rules);
    if (options_.rules == Rules::RollAll) {
        std::ostringstream log;
        TableCache::obtain(path, options_.threads, rollAll_, log);
        std::istringstream lines(log.str());
        for (std::string line; std::getline(lines, line);) note(line);
        report(1.0);
        return;
    }
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        const CarryFile::Result loaded = CarryFile::load(path, carry_);
        if (loaded.ok) {
            report(1.0);
            return;
        }
        note("strategy table refused: " + loaded.error + "; recomputing");
    }
    if (!carry_.compute(options_.threads, report, &stop_)) return;
    if (path.empty()) return;
    const CarryFile::Result saved = CarryFile::save(path, carry_);
    if (!saved.ok) note("strategy table not saved: " + saved.error);
}

AdvisorEngine::Card AdvisorEngine::check(const BoardState& s) {
    auto fail = [](const std::string& what) { throw std::invalid_argument(what); };
    Card card;
    int upperScores = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (!s.used[c]) continue;
        card.used |= 1 << c;
        const bool upperCategory = c < kUpperCategories;
        if (upperCategory && s.upperSum >= 0) continue;
        if (!ScoreTable::instance().isPossible(c, s.scores[c]))
            fail(std::to_string(s.scores[c]) + " is not a possible score for category " +
                 std::to_string(c));
        if (upperCategory)
            upperScores += s.scores[c];
        else
            card.points += s.scores[c];
    }
    card.upper = s.upperSum >= 0 ? s.upperSum : upperScores;
    const int capped = std::min(card.upper, kUpperBonusThreshold);
    int maxUpper = 0;
    for (int c = 0; c < kUpperCategories; ++c)
        if (card.used & (1 << c)) maxUpper += (c + 1) * kDice;
    if (card.upper > maxUpper || !(StrategyTable::reachableUpper(card.used) >> capped & 1))
        fail("upper sum " + std::to_string(card.upper) + " cannot come from the used categories");
    card.points += card.upper + (card.upper >= kUpperBonusThreshold ? kUpperBonus : 0);
    if (s.rollsMade < 0 || s.rollsMade > kRollsPerTurn) fail("rolls made must be 0..3");
    for (int f : s.faces)
        if (f < 1 || f > kMaxFace) fail("a face must be 1..6");
    if (!s.facesVisible && s.rollsMade != 0) fail("the faces are hidden only before a first roll");
    return card;
}

Advice AdvisorEngine::advise(const BoardState& state) {
    const Card card = check(state);
    wait();
    std::lock_guard lock(adviceMutex_);
    return options_.rules == Rules::Carry ? carry(state, card) : rollAll(state, card);
}

void AdvisorEngine::prepare(int used) {
    bool present = true;
    for (int c = 0; c < kCategoryCount; ++c)
        if (!(used & (1 << c)) && !carry_.has(used | (1 << c))) present = false;
    if (present) return;
    // A new part of the game tree: forget the last one, so memory stays bounded.
    carry_.dropLate();
    carry_.computeFrom(used, options_.threads);
    solvedFrom_ = used;
    stagesFor_ = -1;
}

Advice AdvisorEngine::carry(const BoardState& s, const Card& card) {
    const DiceSpace& space = DiceSpace::instance();
    const int roll = space.rollOf(s.faces);
    Advice a;
    a.freshGame = carry_.fresh();
    a.newGame = s.facesVisible ? carry_.value(0, 0, roll) : a.freshGame;
    if (card.used == kFullMask) return carryGameOver(s, card, a);

    prepare(card.used);
    if (stagesFor_ != card.used) {
        stages_ = TurnStages::turn(carry_, card.used);
        stagesFor_ = card.used;
    }
    const int upper = std::min(card.upper, kUpperBonusThreshold);
    const int lane = UpperLanes::instance().laneOf(card.used, upper);
    const int keepAll = DiceSpace::rollKeep(roll);
    if (s.rollsMade == 0) {
        if (!s.facesVisible) {
            a.expected = card.points + stages_->keepValue(kRollsPerTurn, 0, lane);
            a.best.expected = a.expected;
            return a;
        }
        for (int k : space.subsets(keepAll))
            a.holds.push_back(
                {holdFor(k, s.faces), card.points + stages_->keepValue(kRollsPerTurn, k, lane)});
    } else {
        const FaceCounts& counts = space.counts(keepAll);
        for (int c = 0; c < kCategoryCount; ++c) {
            if (card.used & (1 << c)) continue;
            CategoryOption o;
            o.category = c;
            o.points = ScoreTable::instance().score(c, roll);
            const int next = card.used | (1 << c);
            int nextUpper = upper;
            if (c < kUpperCategories) {
                o.bonus = bonusOf(card.upper, o.points);
                nextUpper = std::min(kUpperBonusThreshold, upper + (c + 1) * counts[c]);
            }
            o.expected = card.points + o.points + o.bonus + carry_.value(next, nextUpper, roll);
            a.categories.push_back(o);
        }
        if (s.rollsMade < kRollsPerTurn) {
            // Holding all five and rolling only spends a roll.
            for (int k : space.subsets(keepAll))
                if (k != keepAll)
                    a.holds.push_back(
                        {holdFor(k, s.faces),
                         card.points + stages_->keepValue(kRollsPerTurn - s.rollsMade, k, lane)});
        }
    }
    bestFirst(a.categories);
    bestFirst(a.holds);
    a.best = choose(a);
    a.expected = card.points + stages_->rollValue(s.rollsMade, roll, lane);
    return a;
}

Advice AdvisorEngine::carryGameOver(const BoardState& s, const Card& card, Advice a) {
    const DiceSpace& space = DiceSpace::instance();
    const int roll = space.rollOf(s.faces);
    a.gameOver = true;
    a.expected = card.points;
    a.best.kind = Action::Kind::NewGame;
    a.best.expected = a.newGame;
    const int left = kRollsPerTurn - s.rollsMade;
    if (left == 0) return a;
    if (!overStages_) overStages_ = TurnStages::gameOver(carry_.rows(0));
    const int keepAll = DiceSpace::rollKeep(roll);
    for (int k : space.subsets(keepAll))
        if (k != keepAll)
            a.holds.push_back({holdFor(k, s.faces), overStages_->keepValue(left, k, 0)});
    bestFirst(a.holds);
    if (a.holds.front().expected > a.newGame) {
        a.best.kind = Action::Kind::Roll;
        a.best.hold = a.holds.front().hold;
        a.best.expected = a.holds.front().expected;
    }
    return a;
}

Advice AdvisorEngine::rollAll(const BoardState& s, const Card& card) {
    Advice a;
    a.freshGame = a.newGame = rollAll_.newGame();
    const int upper = std::min(card.upper, kUpperBonusThreshold);
    if (card.used == kFullMask) {
        a.gameOver = true;
        a.expected = card.points;
        a.best.kind = Action::Kind::NewGame;
        a.best.expected = a.newGame;
        return a;
    }
    if (s.rollsMade == 0) {
        // Every turn rolls all five: nothing to choose before the first roll.
        a.expected = card.points + rollAll_.value(card.used, upper);
        a.best.expected = a.expected;
        return a;
    }
    const TurnPlan plan(rollAll_, card.used, upper);
    for (const Choice& c : plan.choices(s.faces, s.rollsMade)) {
        if (c.kind == Choice::Kind::Score)
            a.categories.push_back({c.category, c.points, c.bonus, card.points + c.expected});
        else
            a.holds.push_back({c.hold, card.points + c.expected});
    }
    a.best = choose(a);
    a.expected = a.best.expected;
    return a;
}

}  // namespace pentova::strategy

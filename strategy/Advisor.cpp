#include "Advisor.h"

#include "AdvisorEngine.h"
#include "RulesEngine.h"
#include "scorerules.h"

namespace pentova::strategy {

namespace {

constexpr double kNoValue = -1.0;

// Holds that keep the same faces are the same choice: a key per multiset.
int keptFaces(const std::array<bool, kDiceCount>& hold, const std::array<int, kDiceCount>& faces) {
    face_counts counts{};
    for (int d = 0; d < kDiceCount; ++d)
        if (hold[d]) ++counts[faces[d] - 1];
    int key = 0;
    // Reads the counts as digits in base kDiceCount + 1; no count exceeds kDiceCount, so different
    // multisets get different keys. With five dice, keeping 2, 2 and 5 gives the counts 0 2 0 0 1
    // 0 and the key 2598.
    for (int n : counts) key = key * (kDiceCount + 1) + n;
    return key;
}

}  // namespace

const CategoryOption* Advice::categoryOption(int category) const {
    for (const CategoryOption& o : categories)
        if (o.category == category) return &o;
    return nullptr;
}

const HoldOption* Advice::holdOption(const std::array<bool, kDiceCount>& hold,
                                     const std::array<int, kDiceCount>& faces) const {
    // With faces 3 3 1 4 6, holding only the first die and holding only the second give the same
    // key, so both find the same option.
    const int key = keptFaces(hold, faces);
    for (const HoldOption& o : holds)
        if (keptFaces(o.hold, faces) == key) return &o;
    return nullptr;
}

double Advice::valueOf(const Action& action, const std::array<int, kDiceCount>& faces) const {
    switch (action.kind) {
        case Action::Kind::Roll: {
            const HoldOption* o = holdOption(action.hold, faces);
            return o ? o->expected : kNoValue;
        }
        case Action::Kind::Score: {
            const CategoryOption* o = categoryOption(action.category);
            return o ? o->expected : kNoValue;
        }
        case Action::Kind::NewGame:
            return newGame;
    }
    return kNoValue;
}

BoardState BoardState::of(const game_state& state, bool facesVisible) {
    BoardState b;
    // Assigning through the base reference copies the whole published state and leaves
    // BoardState's own member to the next line.
    static_cast<game_state&>(b) = state;
    b.facesVisible = facesVisible;
    return b;
}

Advisor::Advisor() : Advisor(Options{}) {}

Advisor::Advisor(Options options) : engine_(std::make_unique<AdvisorEngine>(std::move(options))) {}

// Defined here because unique_ptr needs the complete AdvisorEngine type to delete it.
Advisor::~Advisor() = default;

void Advisor::start(std::function<void(double)> progress) { engine_->start(std::move(progress)); }

bool Advisor::ready() const { return engine_->ready(); }

double Advisor::progress() const { return engine_->progress(); }

void Advisor::wait() { engine_->wait(); }

std::vector<std::string> Advisor::notes() const { return engine_->notes(); }

std::string Advisor::refused() const { return engine_->refused(); }

pentova::Result<Advice> Advisor::advise(const BoardState& state) { return engine_->advise(state); }

Rules Advisor::rules() const { return engine_->rules(); }

std::unique_ptr<Advisor::Player> Advisor::player() { return engine_->player(); }

std::string Advisor::defaultCachePath(Rules rules) {
    return RulesEngine::make(rules)->defaultPath();
}

}  // namespace pentova::strategy

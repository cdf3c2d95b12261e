#include "RankedChoices.h"

#include <algorithm>

#include "DecisionText.h"

using pentova::analysis::DecisionText;

namespace {

bool isChosen(const Advice& advice, const BoardState& state, const Action& option,
              const std::optional<Action>& chosen) {
    if (!chosen || chosen->kind != option.kind) return false;
    if (option.kind == Action::Kind::Score) return chosen->category == option.category;
    // Holds that keep the same faces are one choice.
    return advice.holdOption(chosen->hold, state.faces) ==
           advice.holdOption(option.hold, state.faces);
}

}  // namespace

int RankedChoices::available(const Advice& advice) {
    const size_t n = advice.holds.size() + advice.categories.size();
    // An advice with neither holds nor categories counts as one, matching the single forced row
    // that of() makes.
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<Choice> RankedChoices::of(const Advice& advice, const BoardState& state,
                                      const std::optional<Action>& chosen, int rows) {
    std::vector<Choice> all;
    for (const pentova::strategy::HoldOption& h : advice.holds)
        all.push_back({Action{Action::Kind::Roll, h.hold, -1, h.expected}, "", h.expected});
    for (const pentova::strategy::CategoryOption& c : advice.categories)
        all.push_back({Action{Action::Kind::Score, {}, c.category, c.expected}, "", c.expected});
    if (all.empty()) all.push_back({advice.best, "", advice.best.expected});  // the forced move
    std::stable_sort(all.begin(), all.end(),
                     [](const Choice& a, const Choice& b) { return a.expected > b.expected; });
    const double best = all.front().expected;
    for (Choice& c : all) {
        c.text = DecisionText::choice(c.action, state);
        c.behind = std::max(0.0, best - c.expected);
        c.chosen = isChosen(advice, state, c.action, chosen);
    }
    if (static_cast<int>(all.size()) <= rows) return all;
    auto mine = std::find_if(all.begin(), all.end(), [](const Choice& c) { return c.chosen; });
    std::vector<Choice> out(all.begin(), all.begin() + rows);
    if (mine != all.end() && mine - all.begin() >= rows) out.back() = *mine;
    return out;
}

#ifndef PENTOVA_COMMON_RESULT_H
#define PENTOVA_COMMON_RESULT_H

#include <concepts>
#include <string>
#include <tl/expected.hpp>
#include <utility>

namespace pentova {

// Why something did not happen: one line a user can read, naming what is
// wrong and what to do (or a part of one, for the caller to complete).
// `error` is the errno behind it when the system refused, so a caller can
// fit its advice to the cause (a full disk is not a permission problem).
struct Failure {
    std::string reason;
    int error = 0;
};

// The game side's and the tools' one way to fail: the value, or the reason
// there is none. Result<> for an action with no value. A caller that acts
// on the kind of failure gets a Failure with that kind added (F).
template <typename T = void, std::derived_from<Failure> F = Failure>
using Result = tl::expected<T, F>;

inline tl::unexpected<Failure> failure(std::string reason, int error = 0) {
    return tl::unexpected<Failure>(Failure{std::move(reason), error});
}

}  // namespace pentova

#endif

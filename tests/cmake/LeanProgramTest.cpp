/*
 * Checks that exceptions raised in the program or inside the C++ runtime can be caught through
 * std::exception. Both tests walk one table of throwers, the first catching directly and the
 * second through a future filled on another thread. After each catch a predicate from the table
 * confirms the exception's real type.
 */
#include <gtest/gtest.h>

#include <exception>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Thrown where the optimiser cannot see the catch, as from a library.
[[gnu::noinline]] void ThrowOwn() { throw std::invalid_argument("bad argument"); }
[[gnu::noinline]] void ThrowFromRuntimeParse() { (void)std::stoi("not a number"); }
// The vector has one element, so index 7 makes at() throw std::out_of_range.
[[gnu::noinline]] void ThrowFromRuntimeAt(size_t index) { (void)std::vector<int>(1).at(index); }

constexpr size_t kPastTheEnd = 7;

// Recovers the real type at run time from the base reference; a class derived from Expected
// matches too.
template <typename Expected>
bool Is(const std::exception& e) {
    return dynamic_cast<const Expected*>(&e) != nullptr;
}

struct Case {
    const char* name;
    void (*raise)();
    bool (*expected)(const std::exception&);
};

const Case kCases[] = {
    {"thrown by the program", ThrowOwn, Is<std::invalid_argument>},
    {"std::stoi", ThrowFromRuntimeParse, Is<std::invalid_argument>},
    {"vector::at", [] { ThrowFromRuntimeAt(kPastTheEnd); }, Is<std::out_of_range>},
};

TEST(LeanProgram, ExceptionsAreCaughtByTheirBaseOnTheMainThread) {
    for (const Case& c : kCases) {
        try {
            c.raise();
            ADD_FAILURE() << c.name << ": nothing thrown";
        } catch (const std::exception& e) {
            EXPECT_TRUE(c.expected(e)) << c.name << ": caught " << e.what();
        }
    }
}

TEST(LeanProgram, ExceptionsCrossFromAThreadThroughAFuture) {
    for (const Case& c : kCases) {
        // The task stores the exception for the future. Thrown straight out of a thread's
        // function, it would end the program through std::terminate.
        std::packaged_task<void()> task(c.raise);
        std::future<void> result = task.get_future();
        // After join the result is ready, so get() rethrows at once on the main thread.
        std::thread(std::move(task)).join();
        try {
            result.get();
            ADD_FAILURE() << c.name << ": nothing thrown";
        } catch (const std::exception& e) {
            EXPECT_TRUE(c.expected(e)) << c.name << ": caught " << e.what();
        }
    }
}

}  // namespace

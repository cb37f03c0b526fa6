/*
 * Checks that a Result carries either a move-only value or a failure message. make() supplies both
 * outcomes: 7 yields a Derived behind a Base pointer, -2 a message. The tests then move the value
 * out, or hand the message on to Results of other types.
 */
#include "Result.h"

#include <QStringList>

#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

using platform::Result;

struct Base {
    virtual ~Base() = default;
    virtual int number() const = 0;
};
struct Derived final : Base {
    explicit Derived(int n) : n(n) {}
    int number() const override { return n; }
    int n;
};

Result<std::unique_ptr<Base>> make(int n) {
    if (n < 0) {
        return Result<std::unique_ptr<Base>>::failure(QStringLiteral("負の数 %1").arg(n));
    }
    // Implicit conversions don't chain two user-defined steps, so this compiles only if Result
    // itself accepts a pointer to Derived.
    return std::make_unique<Derived>(n); // as the pointer to the base would take it
}

static_assert(!std::is_copy_constructible_v<Result<std::unique_ptr<Base>>>);
static_assert(std::is_move_constructible_v<Result<std::unique_ptr<Base>>>);

TEST(Result, HoldsAValueThatCanOnlyBeMovedAndGivesItUp) {
    Result<std::unique_ptr<Base>> made = make(7);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.value()->number(), 7);
    // value() must be called on an rvalue here, since a unique_ptr cannot be copied out.
    const std::unique_ptr<Base> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->number(), 7);
}

TEST(Result, AFailureKeepsItsMessageWordForWordAcrossTypes) {
    const Result<std::unique_ptr<Base>> made = make(-2);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.message(), QStringLiteral("負の数 -2"));
    const Result<QStringList> passed = Result<QStringList>::failure(made);
    ASSERT_FALSE(passed);
    EXPECT_EQ(passed.message(), made.message());
    const Result<> plain = Result<>::failure(passed);
    ASSERT_FALSE(plain);
    EXPECT_EQ(plain.message(), made.message());
    // With no value to hold, a default-constructed Result<> means success.
    EXPECT_TRUE(Result<>().ok());
}

} // namespace

/*
 * Checks a two-sided value that holds either a left or a right, reading it through fold and
 * through the direct accessors.
 */
#include "foundation/containers/either.h"

#include <QString>

#include <gtest/gtest.h>

using foundation::Either;

TEST(EitherTest, HoldsOneSideAndFoldsOverIt)
{
    using Result = Either<QString, int>;
    const auto failure = Result::left(QStringLiteral("timeout"));
    const auto success = Result::right(42);
    const auto describe = [](const Result& result) {
        return result.fold([](const QString& error) { return QStringLiteral("failed: ") + error; },
            [](int value) { return QString::number(value); });
    };

    EXPECT_TRUE(failure.isLeft());
    EXPECT_FALSE(failure.isRight());
    EXPECT_EQ(describe(failure), QStringLiteral("failed: timeout"));
    EXPECT_EQ(describe(success), QStringLiteral("42"));
    EXPECT_EQ(success.rightValue(), 42);
    // Asking for the side that is not held throws instead of returning a default.
    EXPECT_THROW((void)success.leftValue(), std::bad_variant_access);
}

TEST(EitherTest, SidesOfTheSameTypeStayApart)
{
    using Same = Either<int, int>;
    EXPECT_TRUE(Same::left(1).isLeft());
    // The side takes part in the comparison, so the same number 1 on both sides is still unequal.
    EXPECT_NE(Same::left(1), Same::right(1));
    EXPECT_EQ(Same::right(1), Same::right(1));
}

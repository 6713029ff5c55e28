/*
 * Checks how the single-value and keyed caches share, keep and drop reads, using a counted fake
 * read in place of a server. A test passes the fake read to `get`, then waits on the shared result
 * through `valueOf` or `failed`, which run the task to its end. Since the n-th read answers n, the
 * returned number tells whether a value came from the cache or from a new read. Where a drop
 * follows the end of a read, the test spins the event loop before it looks at the cache.
 */
#include "infrastructure/rest_api/cached_rest_api/multiple_dto_cache.h"
#include "infrastructure/rest_api/cached_rest_api/single_dto_cache.h"

#include "foundation/async/time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A read that answers after a short pause: the n-th call gives n, or fails while `failing` is set.
struct CountingRead
{
    int calls = 0;
    bool failing = false;

    // Static with by-value parameters, so a read that has started keeps its own number and outcome
    // even if `failing` or `calls` changes while it is paused.
    static QCoro::Task<int> answer(int value, bool fail)
    {
        // The pause keeps the read unfinished until the event loop runs, which lets a test act on
        // the cache while a read is still pending.
        auto paused = foundation::delay(std::chrono::milliseconds(5));
        co_await std::move(paused);
        if (fail)
            throw std::runtime_error("refused");
        co_return value;
    }

    // The count rises when the returned function is called, not when it is made, so passing it to
    // a cache that already holds a value leaves `calls` alone. It captures `this`, so the object
    // must outlive it.
    std::function<QCoro::Task<int>()> single()
    {
        return [this] { return answer(++calls, failing); };
    }
    std::function<QCoro::Task<int>(const QString&)> keyed()
    {
        return [this](const QString&) { return answer(++calls, failing); };
    }
};

int valueOf(const foundation::SharedResult<int>& result)
{
    // A failed read leaves no value and gives -1, which cannot be mistaken for an answer because
    // the reads count up from 1.
    const auto outcome = test::runTask(result.value());
    return outcome.value.value_or(-1);
}

bool failed(const foundation::SharedResult<int>& result)
{
    return test::runTask(result.value()).threw();
}

TEST(SingleDtoCache, ReadersOfAPendingReadShareItAndLaterReadersGetTheCachedValue)
{
    infra::SingleDtoCache<int> cache;
    CountingRead read;

    const auto first = cache.get(read.single());
    // No event loop has run since the first `get`, so that read is still pending here.
    const auto second = cache.get(read.single());

    EXPECT_TRUE(first.sameAs(second));
    EXPECT_EQ(valueOf(first), 1);
    EXPECT_EQ(valueOf(second), 1);
    EXPECT_EQ(valueOf(cache.get(read.single())), 1);
    EXPECT_EQ(read.calls, 1);
}

// A failure reaches every reader already waiting, but is not kept: the next reader asks again.
TEST(SingleDtoCache, FailedReadReachesItsReadersAndLeavesTheCache)
{
    infra::SingleDtoCache<int> cache;
    CountingRead read;
    read.failing = true;

    const auto first = cache.get(read.single());
    const auto second = cache.get(read.single());
    EXPECT_TRUE(failed(first));
    EXPECT_TRUE(failed(second));
    test::spinEventLoop();
    EXPECT_FALSE(cache.isCached());

    read.failing = false;
    // The failed read used up number 1, so the fresh one answers 2.
    EXPECT_EQ(valueOf(cache.get(read.single())), 2);
    EXPECT_EQ(read.calls, 2);
}

TEST(SingleDtoCache, DroppedPendingReadStillAnswersItsReaderButIsNotStoredAgain)
{
    infra::SingleDtoCache<int> cache;
    CountingRead read;

    const auto pending = cache.get(read.single());
    cache.invalidate();
    EXPECT_EQ(valueOf(pending), 1);
    EXPECT_FALSE(cache.isCached());
    // Gives 2, not 1: the dropped read finished in the meantime without putting its value back.
    EXPECT_EQ(valueOf(cache.get(read.single())), 2);

    cache.set(7);
    EXPECT_EQ(valueOf(cache.get(read.single())), 7);
    EXPECT_EQ(read.calls, 2);
}

// The failure of a read that was already dropped must not drop the read that replaced it.
TEST(MultipleDtoCache, LateFailureOfADroppedReadKeepsTheNewerEntry)
{
    infra::MultipleDtoCache<int> cache;
    CountingRead read;
    read.failing = true;
    const auto dropped = cache.get(read.keyed(), QStringLiteral("a"));
    cache.invalidateById(QStringLiteral("a"));
    // Must come before the event loop runs, so that the old read fails while the newer entry is
    // already in place.
    cache.put(QStringLiteral("a"), 9);

    EXPECT_TRUE(failed(dropped));
    test::spinEventLoop();

    EXPECT_TRUE(cache.isCached(QStringLiteral("a")));
    // `failing` is still set, so a new read would give -1 here; 9 can only come from the stored
    // entry.
    EXPECT_EQ(valueOf(cache.get(read.keyed(), QStringLiteral("a"))), 9);
}

TEST(MultipleDtoCache, KeysAreCachedAndDroppedApart)
{
    infra::MultipleDtoCache<int> cache;
    CountingRead read;
    EXPECT_EQ(valueOf(cache.get(read.keyed(), QStringLiteral("a"))), 1);
    EXPECT_EQ(valueOf(cache.get(read.keyed(), QStringLiteral("b"))), 2);

    // Dropping a key that was never stored must leave the others as they are.
    cache.invalidateById(QStringLiteral("absent"));
    cache.invalidateById(QStringLiteral("a"));

    EXPECT_EQ(valueOf(cache.get(read.keyed(), QStringLiteral("b"))), 2);
    // Only "a" is read again: "a" took 1 and "b" took 2, so this third read answers 3.
    EXPECT_EQ(valueOf(cache.get(read.keyed(), QStringLiteral("a"))), 3);
    cache.invalidate();
    EXPECT_EQ(cache.size(), 0);
}

// Entries go once their reads have finished with a matching value, never at the call itself, and only if
// the key still holds the same result then.
TEST(MultipleDtoCache, InvalidateWhenFinishedDropsMatchingEntriesAfterTheCall)
{
    infra::MultipleDtoCache<int> cache;
    cache.put(QStringLiteral("even"), 2);
    cache.put(QStringLiteral("odd"), 3);
    cache.put(QStringLiteral("refilled"), 4);
    CountingRead read;
    read.calls = 5;
    const auto pending = cache.get(read.keyed(), QStringLiteral("pending")); // answers 6

    cache.invalidateWhenFinished([](const int& value) { return value % 2 == 0; });
    EXPECT_TRUE(cache.isCached(QStringLiteral("even")));
    // Both 4 and 8 are even, yet the entry must survive: the drop is tied to the result held at
    // the time of the call, not to the key or its new value.
    cache.put(QStringLiteral("refilled"), 8);
    EXPECT_EQ(valueOf(pending), 6);
    test::spinEventLoop();

    EXPECT_FALSE(cache.isCached(QStringLiteral("even")));
    EXPECT_FALSE(cache.isCached(QStringLiteral("pending")));
    EXPECT_TRUE(cache.isCached(QStringLiteral("odd")));
    EXPECT_TRUE(cache.isCached(QStringLiteral("refilled")));
}

// The count moves whenever a value read before may no longer stand: an entry dropped (also when its read
// failed, or once a matching read finished) or replaced; a first read and a read answered from the cache
// leave it. Each row starts from a keyed cache that holds "a" and an empty single one.
TEST(DtoCaches, TheChangeCountMovesWhenAnEntryIsDroppedOrReplaced)
{
    using Multiple = infra::MultipleDtoCache<int>;
    using Single = infra::SingleDtoCache<int>;
    const QString a = QStringLiteral("a");
    const struct
    {
        const char* step;
        std::function<void(Multiple&, CountingRead&)> keyed;
        // Null where the row has no counterpart for the single cache; the loop then skips that
        // half.
        std::function<void(Single&, CountingRead&)> single;
        bool moves;
    } rows[] = {
        { "first reads",
            [](Multiple& cache, CountingRead& read) {
                valueOf(cache.get(read.keyed(), QStringLiteral("b")));
            },
            [](Single& cache, CountingRead& read) { valueOf(cache.get(read.single())); }, false },
        { "cached reads", [&](Multiple& cache, CountingRead& read) { valueOf(cache.get(read.keyed(), a)); },
            [](Single& cache, CountingRead& read) {
                valueOf(cache.get(read.single()));
                valueOf(cache.get(read.single()));
            },
            false },
        { "a stored value", [&](Multiple& cache, CountingRead&) { cache.put(a, 5); },
            [](Single& cache, CountingRead&) { cache.set(5); }, true },
        { "all replaced",
            [&](Multiple& cache, CountingRead&) {
                // Replaces the stored 1 under "a" with 6, so a value read earlier no longer
                // stands.
                cache.replaceAll(Multiple::finishedEntries({ { a, 6 } }));
            },
            nullptr, true },
        { "a key dropped", [&](Multiple& cache, CountingRead&) { cache.invalidateById(a); },
            [](Single& cache, CountingRead&) { cache.invalidate(); }, true },
        { "all dropped", [](Multiple& cache, CountingRead&) { cache.invalidate(); }, nullptr, true },
        { "a failed read",
            [](Multiple& cache, CountingRead& read) {
                read.failing = true;
                // The returned flag is ignored; the call is there to run the read to its failure.
                failed(cache.get(read.keyed(), QStringLiteral("c")));
            },
            [](Single& cache, CountingRead& read) {
                read.failing = true;
                failed(cache.get(read.single()));
            },
            true },
        { "a drop once finished",
            [](Multiple& cache, CountingRead&) {
                cache.invalidateWhenFinished([](const int&) { return true; });
            },
            nullptr, true },
    };
    for (const auto& row : rows) {
        Multiple keyed;
        keyed.put(a, 1);
        // Starts empty, yet the table expects `set` and `invalidate` to move its count, unlike a
        // first read.
        Single single;
        CountingRead read;
        // Taken after the `put` above, so that filling the cache is not counted as part of the
        // step.
        const quint64 keyedBefore = keyed.changes();
        row.keyed(keyed, read);
        // Drops that wait for a read to finish happen in the event loop, so the count is compared
        // only after it has run.
        test::spinEventLoop();
        EXPECT_EQ(keyed.changes() != keyedBefore, row.moves) << "keyed: " << row.step;
        if (row.single) {
            row.single(single, read);
            test::spinEventLoop();
            EXPECT_EQ(single.changes() != 0, row.moves) << "single: " << row.step;
        }
    }
}

} // namespace

#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

using foundation::OrderedMap;
using foundation::OrderedSet;

namespace {

// A key with equality only: the containers must fall back to walking their entries.
struct PlainKey
{
    int id = 0;
    bool operator==(const PlainKey&) const = default;
};

// A hashable key whose hashes collide (all odd ids share one, all even ids another): the index must tell
// keys of one hash apart and, on removal, drop the entry of the removed key, not another of its hash.
struct CollidingKey
{
    int id = 0;
    bool operator==(const CollidingKey&) const = default;
};

size_t qHash(const CollidingKey& key, size_t = 0)
{
    return static_cast<size_t>(key.id % 2);
}

static_assert(foundation::Hashable<QString>);
static_assert(foundation::Hashable<CollidingKey>);
static_assert(foundation::Hashable<int>);
static_assert(!foundation::Hashable<PlainKey>);

template <typename K> K key(int id)
{
    if constexpr (std::is_same_v<K, PlainKey>)
        return PlainKey { id };
    else if constexpr (std::is_same_v<K, CollidingKey>)
        return CollidingKey { id };
    else if constexpr (std::is_same_v<K, QString>)
        return QString::number(id);
    else
        return id;
}

template <typename K> std::vector<K> keys(std::initializer_list<int> ids)
{
    std::vector<K> result;
    for (int id : ids)
        result.push_back(key<K>(id));
    return result;
}

template <typename K> class OrderedContainerTest : public ::testing::Test
{
};

using KeyTypes = ::testing::Types<QString, int, PlainKey, CollidingKey>;
TYPED_TEST_SUITE(OrderedContainerTest, KeyTypes);

} // namespace

TYPED_TEST(OrderedContainerTest, SetKeepsFirstInsertionOrderThroughRemovals)
{
    using K = TypeParam;
    OrderedSet<K> set { key<K>(3), key<K>(1), key<K>(2) };
    EXPECT_FALSE(set.insert(key<K>(3)));
    EXPECT_TRUE(set.remove(key<K>(1)));
    EXPECT_FALSE(set.remove(key<K>(1)));
    EXPECT_TRUE(set.insert(key<K>(1)));
    EXPECT_TRUE(set.insert(key<K>(4)));
    EXPECT_TRUE(set.remove(key<K>(3)));

    EXPECT_EQ(set.values(), keys<K>({ 2, 1, 4 }));
    // Positions after a removal must still be right for every element left.
    for (int id : { 2, 1, 4 })
        EXPECT_TRUE(set.contains(key<K>(id))) << id;
    EXPECT_FALSE(set.contains(key<K>(3)));
    EXPECT_EQ(set.removeIf([](const K& value) { return value == key<K>(1) || value == key<K>(4); }), 2u);
    EXPECT_EQ(set.values(), keys<K>({ 2 }));
}

TYPED_TEST(OrderedContainerTest, MapReplacesValuesInPlaceAndFindsEntriesAfterRemovals)
{
    using K = TypeParam;
    OrderedMap<K, QString> map { { key<K>(1), QStringLiteral("a") }, { key<K>(2), QStringLiteral("b") },
        { key<K>(3), QStringLiteral("c") } };
    map.insert(key<K>(1), QStringLiteral("A"));
    EXPECT_TRUE(map.remove(key<K>(2)));
    map.insert(key<K>(4), QStringLiteral("d"));
    map.insert(key<K>(2), QStringLiteral("B"));

    EXPECT_EQ(map.keys(), keys<K>({ 1, 3, 4, 2 }));
    EXPECT_EQ(map.values(),
        std::vector<QString>(
            { QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("B") }));
    EXPECT_EQ(map.at(key<K>(3)), QStringLiteral("c"));
    EXPECT_EQ(map.value(key<K>(2)), QStringLiteral("B"));
    EXPECT_EQ(map.value(key<K>(5)), std::nullopt);
    EXPECT_EQ(map.find(key<K>(5)), nullptr);
    EXPECT_THROW(map.at(key<K>(5)), std::out_of_range);
    *map.find(key<K>(4)) = QStringLiteral("D");
    EXPECT_EQ(map.at(key<K>(4)), QStringLiteral("D"));
}

TYPED_TEST(OrderedContainerTest, EqualityIgnoresOrderButNotContent)
{
    using K = TypeParam;
    const OrderedSet<K> set { key<K>(1), key<K>(2) };
    EXPECT_EQ(set, (OrderedSet<K> { key<K>(2), key<K>(1) }));
    EXPECT_NE(set, (OrderedSet<K> { key<K>(1), key<K>(3) }));
    EXPECT_NE(set, (OrderedSet<K> { key<K>(1) }));
    EXPECT_NE(set, (OrderedSet<K> { key<K>(1), key<K>(2), key<K>(3) }));
    // The same first element, then the rest in another order or with another element.
    const OrderedSet<K> three { key<K>(1), key<K>(2), key<K>(3) };
    EXPECT_EQ(three, (OrderedSet<K> { key<K>(1), key<K>(3), key<K>(2) }));
    EXPECT_NE(three, (OrderedSet<K> { key<K>(1), key<K>(2), key<K>(4) }));
    EXPECT_NE(three, (OrderedSet<K> { key<K>(1), key<K>(4), key<K>(2) }));

    using Map = OrderedMap<K, int>;
    const Map map { { key<K>(1), 10 }, { key<K>(2), 20 } };
    EXPECT_EQ(map, (Map { { key<K>(2), 20 }, { key<K>(1), 10 } }));
    EXPECT_NE(map, (Map { { key<K>(1), 10 }, { key<K>(2), 21 } }));
    EXPECT_NE(map, (Map { { key<K>(1), 10 }, { key<K>(3), 20 } }));
    EXPECT_NE(map, (Map { { key<K>(1), 10 } }));
}

// Short containers walk their entries, longer ones use a hash table built when they grow: every element must
// be found, in order, on both sides of that size, through removals, copies and a reserve ahead of filling.
TYPED_TEST(OrderedContainerTest, ContainersAroundTheIndexedSizeFindEveryElement)
{
    using K = TypeParam;
    constexpr int tableFrom = static_cast<int>(foundation::detail::PositionIndex<K>::tableFrom);
    for (const int size : { tableFrom - 2, tableFrom - 1, tableFrom, tableFrom + 1, 3 * tableFrom }) {
        for (const bool reserved : { false, true }) {
            SCOPED_TRACE(testing::Message() << "size " << size << (reserved ? ", reserved" : ""));
            OrderedSet<K> set;
            OrderedMap<K, int> map;
            if (reserved)
                set.reserve(static_cast<std::size_t>(size));
            std::vector<K> expected;
            for (int id = 0; id < size; ++id) {
                EXPECT_TRUE(set.insert(key<K>(id)));
                map.insert(key<K>(id), id);
                expected.push_back(key<K>(id));
            }
            EXPECT_FALSE(set.insert(key<K>(size - 1)));
            // The first and the middle element leave; the set taken before keeps them.
            const OrderedSet<K> before = set;
            for (const int gone : { 0, size / 2 }) {
                EXPECT_TRUE(set.remove(key<K>(gone)));
                EXPECT_TRUE(map.remove(key<K>(gone)));
                std::erase(expected, key<K>(gone));
            }
            EXPECT_TRUE(set.insert(key<K>(0)));
            map.insert(key<K>(0), 100);
            expected.push_back(key<K>(0));

            EXPECT_EQ(set.values(), expected);
            EXPECT_EQ(map.keys(), expected);
            for (int id = 0; id < size; ++id) {
                EXPECT_EQ(set.contains(key<K>(id)), id != size / 2 || size / 2 == 0) << id;
                EXPECT_TRUE(before.contains(key<K>(id))) << id;
                EXPECT_EQ(map.value(key<K>(id)),
                    id == size / 2 && id != 0 ? std::nullopt : std::optional<int>(id == 0 ? 100 : id))
                    << id;
            }
            EXPECT_FALSE(set.contains(key<K>(size)));
            EXPECT_EQ(before.size(), static_cast<std::size_t>(size));
        }
    }
}

// Copies share what they were copied from until one of them changes: a change to either side, made through
// a copy or an assignment, must never reach the other.
TYPED_TEST(OrderedContainerTest, CopiesChangeIndependentlyOfTheirOrigin)
{
    using K = TypeParam;
    constexpr int size = 3 * static_cast<int>(foundation::detail::PositionIndex<K>::tableFrom);
    for (const bool assigned : { false, true }) {
        SCOPED_TRACE(assigned ? "assigned" : "copied");
        OrderedSet<K> origin;
        for (int id = 0; id < size; ++id)
            origin.insert(key<K>(id));
        OrderedSet<K> copy { key<K>(-1) };
        if (assigned)
            copy = origin;
        else
            copy = OrderedSet<K>(origin);
        OrderedSet<K> changed = copy;
        EXPECT_TRUE(changed.remove(key<K>(1)));
        EXPECT_TRUE(changed.insert(key<K>(size)));
        EXPECT_TRUE(copy.remove(key<K>(2)));

        for (int id = 0; id <= size; ++id) {
            EXPECT_EQ(origin.contains(key<K>(id)), id != size) << id;
            EXPECT_EQ(copy.contains(key<K>(id)), id != 2 && id != size) << id;
            EXPECT_EQ(changed.contains(key<K>(id)), id != 1) << id;
        }
    }
}

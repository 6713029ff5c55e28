/*
 * Checks how entities are ordered and how lists of them are searched and changed by id. NamedRoom
 * stands in as a small concrete entity. The order tests cover compareTo(), which can call two
 * different entities equal, and EntityOrder, which must still tell them apart in a sorted
 * container; the remaining tests cover the id helpers on lists, ordered sets and pointers.
 */
#include "domain/light_management/entity/entity.h"
#include "domain/light_management/entity/entity_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace domain {
namespace {

class NamedRoom : public Entity
{
public:
    NamedRoom(const QString& id, const QString& name)
        : Entity(id, Name::withoutValidation(name))
    {
    }

    // Equality takes in id and name, so the tests can see which of two rooms with the same id a
    // helper returned.
    friend bool operator==(const NamedRoom& a, const NamedRoom& b) { return a.sameIdAndName(b); }
};

// Reduces a comparison result to -1, 0 or 1, since only its sign matters: for -7 this is 0 - 1 =
// -1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(EntityOrderTest, NameFirstThenIdOnlyForIdenticalNames)
{
    struct Case
    {
        const char* label;
        NamedRoom a;
        NamedRoom b;
        int expectedSign;
    };
    // The ids in the first row run against the names, so -1 proves that the name decides. The id
    // is asked only when names are identical; "Room B" and "room b" give 0 although their ids
    // differ. In the last row "B" comes before "a" because capitals have lower code units.
    const Case cases[] = {
        { "numeric name order", NamedRoom("z", "Room 2"), NamedRoom("a", "Room 10"), -1 },
        { "identical names order by id", NamedRoom("b", "Hall"), NamedRoom("a", "Hall"), 1 },
        { "names differing in case compare equal whatever the ids", NamedRoom("a", "Room B"),
            NamedRoom("b", "room b"), 0 },
        { "ids compare by code unit", NamedRoom("B", "Hall"), NamedRoom("a", "Hall"), -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(c.a.compareTo(c.b)), c.expectedSign) << c.label;
        // Swapping the operands must flip the sign, and 0 must stay 0.
        EXPECT_EQ(sign(c.b.compareTo(c.a)), -c.expectedSign) << c.label;
    }
}

TEST(EntityOrderTest, SortedContainerKeepsNamesThatDifferOnlyInCase)
{
    const auto less = [](const NamedRoom& a, const NamedRoom& b) { return EntityOrder()(a, b); };
    // A std::set drops an element that its order calls equivalent to one already held. If
    // EntityOrder stopped at the 0 that compareTo() gives for "Room B" and "room b", one of them
    // would be lost.
    std::set<NamedRoom, decltype(less)> rooms(less);
    rooms.insert(NamedRoom("2", "room b"));
    rooms.insert(NamedRoom("1", "Room B"));
    rooms.insert(NamedRoom("3", "Room 10"));
    rooms.insert(NamedRoom("4", "Room 9"));

    QStringList ids;
    for (const NamedRoom& room : rooms)
        ids.append(room.id());
    EXPECT_EQ(ids, (QStringList { "4", "3", "1", "2" }));
}

TEST(EntityOrderTest, OrderIsAStrictWeakOrderOverMixedNames)
{
    // The names mix case, digit runs, a leading zero, an exact duplicate and an empty text, which
    // is where a comparison made of several rules tends to contradict itself.
    QList<NamedRoom> rooms { NamedRoom("1", "b"), NamedRoom("2", "B"), NamedRoom("3", "a10"),
        NamedRoom("4", "A9"), NamedRoom("5", "a09"), NamedRoom("6", "b"), NamedRoom("7", "") };
    const EntityOrder less;
    // Tries all 7 x 7 x 7 triples: nothing comes before itself, no pair comes before each other,
    // and a before b before c implies a before c. Sorted containers and sort algorithms rely on
    // this.
    for (const NamedRoom& a : rooms) {
        EXPECT_FALSE(less(a, a));
        for (const NamedRoom& b : rooms) {
            EXPECT_FALSE(less(a, b) && less(b, a)) << a.id() << " " << b.id();
            for (const NamedRoom& c : rooms) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
            }
        }
    }
}

TEST(EntityExtensionsTest, ListOperationsWorkById)
{
    // The id "a" occurs twice on purpose: index and find stop at the first, "One", while remove
    // takes out both and leaves only "Two".
    const QList<NamedRoom> rooms { NamedRoom("a", "One"), NamedRoom("b", "Two"), NamedRoom("a", "Three") };

    EXPECT_EQ(indexOfId(rooms, QStringLiteral("a")), 0);
    EXPECT_EQ(indexOfId(rooms, QStringLiteral("x")), -1);
    EXPECT_TRUE(containsId(rooms, QStringLiteral("b")));
    EXPECT_FALSE(containsId(rooms, QStringLiteral("x")));
    EXPECT_EQ(findById(rooms, QStringLiteral("a")), NamedRoom("a", "One"));
    EXPECT_EQ(findById(rooms, QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(removeById(rooms, QStringLiteral("a")), QList<NamedRoom> { NamedRoom("b", "Two") });
}

TEST(EntityExtensionsTest, ReplaceByIdReplacesFirstInPlaceOrAppends)
{
    const QList<NamedRoom> rooms { NamedRoom("a", "One"), NamedRoom("b", "Two"), NamedRoom("a", "Three") };

    // Only the first match is replaced, in its place; "Three" keeps its position and value. An id
    // not in the list is appended.
    EXPECT_EQ(replaceById(rooms, NamedRoom("a", "New")),
        (QList<NamedRoom> { NamedRoom("a", "New"), NamedRoom("b", "Two"), NamedRoom("a", "Three") }));
    EXPECT_EQ(replaceById(rooms, NamedRoom("c", "New")),
        (QList<NamedRoom> {
            NamedRoom("a", "One"), NamedRoom("b", "Two"), NamedRoom("a", "Three"), NamedRoom("c", "New") }));
    // The helpers return a new list and leave the one passed in unchanged.
    EXPECT_EQ(rooms.size(), 3);
}

TEST(EntityExtensionsTest, ReplaceByIdOnASetMovesTheEntityToTheEnd)
{
    const foundation::OrderedSet<NamedRoom> rooms { NamedRoom("a", "One"), NamedRoom("b", "Two") };

    // The entity put in equals the one already there, yet it still moves behind "b". Code that
    // relies on the order of a set has to expect this even when nothing changed.
    const foundation::OrderedSet<NamedRoom> replaced = replaceById(rooms, NamedRoom("a", "One"));
    // Compares values() because the sequence is what is being tested.
    EXPECT_EQ(replaced.values(), (std::vector<NamedRoom> { NamedRoom("b", "Two"), NamedRoom("a", "One") }));
    EXPECT_EQ(replaceById(rooms, NamedRoom("c", "New")).values(),
        (std::vector<NamedRoom> { NamedRoom("a", "One"), NamedRoom("b", "Two"), NamedRoom("c", "New") }));
}

TEST(EntityExtensionsTest, WorkOnPointersToEntities)
{
    const QList<std::shared_ptr<const NamedRoom>> rooms { std::make_shared<NamedRoom>("a", "One"),
        std::make_shared<NamedRoom>("b", "Two") };
    EXPECT_EQ(indexOfId(rooms, QStringLiteral("b")), 1);
    // The star unwraps the optional and the arrow then goes through the shared pointer found in
    // it.
    EXPECT_EQ((*findById(rooms, QStringLiteral("a")))->name().text(), QStringLiteral("One"));
}

} // namespace
} // namespace domain

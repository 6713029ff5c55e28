#include "domain/light_management/entity/entity.h"
#include "domain/light_management/entity/entity_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace domain {
namespace {

class Room : public Entity
{
public:
    Room(const QString& id, const QString& name)
        : Entity(id, Name::withoutValidation(name))
    {
    }

    friend bool operator==(const Room& a, const Room& b) { return a.sameIdAndName(b); }
};

int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(EntityOrderTest, NameFirstThenIdOnlyForIdenticalNames)
{
    struct Case
    {
        const char* label;
        Room a;
        Room b;
        int expectedSign;
    };
    const Case cases[] = {
        { "numeric name order", Room("z", "Room 2"), Room("a", "Room 10"), -1 },
        { "identical names order by id", Room("b", "Hall"), Room("a", "Hall"), 1 },
        { "names differing in case compare equal whatever the ids", Room("a", "Room B"), Room("b", "room b"),
            0 },
        { "ids compare by code unit", Room("B", "Hall"), Room("a", "Hall"), -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(c.a.compareTo(c.b)), c.expectedSign) << c.label;
        EXPECT_EQ(sign(c.b.compareTo(c.a)), -c.expectedSign) << c.label;
    }
}

TEST(EntityOrderTest, SortedContainerKeepsNamesThatDifferOnlyInCase)
{
    const auto less = [](const Room& a, const Room& b) { return EntityOrder()(a, b); };
    std::set<Room, decltype(less)> rooms(less);
    rooms.insert(Room("2", "room b"));
    rooms.insert(Room("1", "Room B"));
    rooms.insert(Room("3", "Room 10"));
    rooms.insert(Room("4", "Room 9"));

    QStringList ids;
    for (const Room& room : rooms)
        ids.append(room.id());
    EXPECT_EQ(ids, (QStringList { "4", "3", "1", "2" }));
}

TEST(EntityOrderTest, OrderIsAStrictWeakOrderOverMixedNames)
{
    QList<Room> rooms { Room("1", "b"), Room("2", "B"), Room("3", "a10"), Room("4", "A9"), Room("5", "a09"),
        Room("6", "b"), Room("7", "") };
    const EntityOrder less;
    for (const Room& a : rooms) {
        EXPECT_FALSE(less(a, a));
        for (const Room& b : rooms) {
            EXPECT_FALSE(less(a, b) && less(b, a)) << a.id() << " " << b.id();
            for (const Room& c : rooms) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
            }
        }
    }
}

TEST(EntityExtensionsTest, ListOperationsWorkById)
{
    const QList<Room> rooms { Room("a", "One"), Room("b", "Two"), Room("a", "Three") };

    EXPECT_EQ(indexOfId(rooms, QStringLiteral("a")), 0);
    EXPECT_EQ(indexOfId(rooms, QStringLiteral("x")), -1);
    EXPECT_TRUE(containsId(rooms, QStringLiteral("b")));
    EXPECT_FALSE(containsId(rooms, QStringLiteral("x")));
    EXPECT_EQ(findById(rooms, QStringLiteral("a")), Room("a", "One"));
    EXPECT_EQ(findById(rooms, QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(removeById(rooms, QStringLiteral("a")), QList<Room> { Room("b", "Two") });
}

TEST(EntityExtensionsTest, ReplaceByIdReplacesFirstInPlaceOrAppends)
{
    const QList<Room> rooms { Room("a", "One"), Room("b", "Two"), Room("a", "Three") };

    EXPECT_EQ(replaceById(rooms, Room("a", "New")),
        (QList<Room> { Room("a", "New"), Room("b", "Two"), Room("a", "Three") }));
    EXPECT_EQ(replaceById(rooms, Room("c", "New")),
        (QList<Room> { Room("a", "One"), Room("b", "Two"), Room("a", "Three"), Room("c", "New") }));
    EXPECT_EQ(rooms.size(), 3);
}

TEST(EntityExtensionsTest, ReplaceByIdOnASetMovesTheEntityToTheEnd)
{
    const foundation::OrderedSet<Room> rooms { Room("a", "One"), Room("b", "Two") };

    const foundation::OrderedSet<Room> replaced = replaceById(rooms, Room("a", "One"));
    EXPECT_EQ(replaced.values(), (std::vector<Room> { Room("b", "Two"), Room("a", "One") }));
    EXPECT_EQ(replaceById(rooms, Room("c", "New")).values(),
        (std::vector<Room> { Room("a", "One"), Room("b", "Two"), Room("c", "New") }));
}

TEST(EntityExtensionsTest, WorkOnPointersToEntities)
{
    const QList<std::shared_ptr<const Room>> rooms { std::make_shared<Room>("a", "One"),
        std::make_shared<Room>("b", "Two") };
    EXPECT_EQ(indexOfId(rooms, QStringLiteral("b")), 1);
    EXPECT_EQ((*findById(rooms, QStringLiteral("a")))->name().text(), QStringLiteral("One"));
}

} // namespace
} // namespace domain

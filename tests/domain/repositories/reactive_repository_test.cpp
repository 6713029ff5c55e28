/*
 * Exercises a repository that holds an ordered set of entities, publishes changes to listeners and
 * writes updates through an overridable coroutine. Two fakes stand in for the storage side: one
 * compares an update with the entity held in its state, the other with an entity read again
 * through findByIds(). Both log writes as "old->new", so a test sees which stored value the update
 * started from. Sets are compared as text lists, because order matters in the results but not in
 * the equality of sets.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/mixins/update_mixin.h"
#include "domain/repositories/reactive_repository.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace domain {
namespace {

// Equality covers the id and the value, so two items with one id and different values are
// different members of a set.
struct Item
{
    QString m_id;
    QString value;

    QString id() const { return m_id; }
    friend bool operator==(const Item&, const Item&) = default;
};

// Mixes the same two fields that equality compares, so equal items hash alike.
size_t qHash(const Item& item, size_t seed = 0)
{
    return qHashMulti(seed, item.m_id, item.value);
}

Item item(const char* id, const char* value = "v")
{
    return { QString::fromLatin1(id), QString::fromLatin1(value) };
}

using ItemSet = foundation::OrderedSet<Item>;

// Renders the items in iteration order. Comparing these lists catches a wrong order, which
// comparing the sets themselves would let pass.
QStringList textsOf(const ItemSet& items)
{
    QStringList texts;
    for (const Item& i : items)
        texts.append(i.m_id + u'=' + i.value);
    return texts;
}

class FakeRepository : public ReactiveRepository<Item>
{
public:
    QCoro::Task<Item> applyChangedAttributes(Item stored, Item updated) override
    {
        // Logged before the possible throw, so an attempted write shows up even when it fails.
        // Since this is a coroutine, the exception reaches whoever awaits the task, not the plain
        // call.
        writes.append(stored.value + QStringLiteral("->") + updated.value);
        if (failWrites)
            throw DomainErrorException(DomainError::technicalError);
        co_return updated;
    }

    QStringList writes;
    bool failWrites = false;
};

// Counts what the repository publishes from the moment it is made.
struct PublishLog
{
    // The false argument keeps the listener from being called with the state already held. The
    // listener captures this, so the log must stay where it was built.
    explicit PublishLog(FakeRepository& repository)
        : remove(
            repository.addListener([this](const ItemSet& items) { published.append(textsOf(items)); }, false))
    {
    }
    // Unregisters the listener before the captured object goes away. A log declared after its
    // repository is destroyed first, so the repository still exists here.
    ~PublishLog() { remove(); }

    QList<QStringList> published;
    foundation::DisposeHandler remove;
};

struct PublishCase
{
    const char* label;
    ItemSet before;
    std::function<void(FakeRepository&)> change;
    // Holds one entry per publication: {} means nothing was published, while { {} } means the
    // empty set was published once.
    QList<QStringList> expectedPublished;
    QStringList expectedState;
};

void PrintTo(const PublishCase& c, std::ostream* os)
{
    *os << c.label;
}

class PublishRuleTest : public testing::TestWithParam<PublishCase>
{
};

TEST_P(PublishRuleTest, PublishesOnlyRealChangesAndEmptyAgain)
{
    FakeRepository repository;
    // Set before the log is attached, so that the starting state does not count as a publication.
    repository.setState(GetParam().before);
    PublishLog log(repository);

    GetParam().change(repository);

    EXPECT_EQ(log.published, GetParam().expectedPublished);
    EXPECT_EQ(textsOf(repository.state()), GetParam().expectedState);
}

// The rows pin down one rule: a set is published if it differs from the held one or is empty. An
// empty set is thus published even over an empty set, while an equal non-empty set is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, PublishRuleTest,
    testing::Values(PublishCase { "empty replacing empty is published", {},
                        [](FakeRepository& r) { r.setState({}); }, { {} }, {} },
        PublishCase { "equal set in another order is not published", { item("a"), item("b") },
            [](FakeRepository& r) {
                // Sets compare without regard to order, so this one counts as equal and the held
                // order a, b stays.
                r.setState({ item("b"), item("a") });
            },
            {}, { "a=v", "b=v" } },
        PublishCase { "set with a changed entity is published", { item("a"), item("b") },
            [](FakeRepository& r) {
                r.setState({ item("a"), item("b", "w") });
            },
            { { "a=v", "b=w" } }, { "a=v", "b=w" } },
        PublishCase { "empty replacing a set is published", { item("a") },
            [](FakeRepository& r) { r.setState({}); }, { {} }, {} },
        PublishCase { "add of a new id appends", { item("a") }, [](FakeRepository& r) { r.add(item("b")); },
            { { "a=v", "b=v" } }, { "a=v", "b=v" } },
        PublishCase { "add replacing an entity moves it to the end", { item("a"), item("b") },
            [](FakeRepository& r) { r.add(item("a", "w")); }, { { "b=v", "a=w" } }, { "b=v", "a=w" } },
        PublishCase { "add of an equal entity publishes nothing and keeps the order",
            { item("a"), item("b") }, [](FakeRepository& r) { r.add(item("a")); }, {}, { "a=v", "b=v" } },
        PublishCase { "remove of an unknown id publishes nothing", { item("a") },
            [](FakeRepository& r) { r.remove(QStringLiteral("x")); }, {}, { "a=v" } },
        PublishCase { "remove on an empty set publishes the empty set again", {},
            [](FakeRepository& r) { r.remove(QStringLiteral("x")); }, { {} }, {} },
        PublishCase { "remove drops the entity", { item("a"), item("b") },
            [](FakeRepository& r) { r.remove(QStringLiteral("a")); }, { { "b=v" } }, { "b=v" } }));

TEST(ReactiveRepositoryTest, AddAndRemoveReturnTheCurrentSet)
{
    FakeRepository repository;
    EXPECT_EQ(textsOf(repository.add(item("a"))), QStringList { "a=v" });
    // Adding an equal item changes nothing, yet the call still returns the current set.
    EXPECT_EQ(textsOf(repository.add(item("a"))), QStringList { "a=v" });
    EXPECT_EQ(textsOf(repository.remove(QStringLiteral("a"))), QStringList {});
}

TEST(ReactiveRepositoryTest, MergeStateReplacesInGivenOrderWithoutPublishing)
{
    FakeRepository repository;
    repository.setState({ item("a"), item("b"), item("c") });
    PublishLog log(repository);

    // Held items whose ids come in are dropped, then the incoming ones are appended in their
    // order. From a, b, c the first step leaves c; appending b, d, a gives c=v, b=w, d=v, a=x.
    const ItemSet merged = repository.mergeState({ item("b", "w"), item("d"), item("a", "x") });

    EXPECT_EQ(textsOf(merged), (QStringList { "c=v", "b=w", "d=v", "a=x" }));
    // The merge only returns its result. The state changes when a caller passes that result to
    // setState().
    EXPECT_EQ(textsOf(repository.state()), (QStringList { "a=v", "b=v", "c=v" }));
    EXPECT_TRUE(log.published.isEmpty());
}

TEST(ReactiveRepositoryTest, MergeStateKeepsTheLastEntityOfAnIdGivenTwice)
{
    FakeRepository repository;
    repository.setState({ item("a"), item("b"), item("c") });

    // For a repeated id the last item decides both value and place: a=x is discarded and a=y
    // follows b=w.
    const ItemSet merged = repository.mergeState({ item("a", "x"), item("b", "w"), item("a", "y") });

    EXPECT_EQ(textsOf(merged), (QStringList { "c=v", "b=w", "a=y" }));
}

// A repository leaves out the merge of a read that brings back what it holds: that is right only where the
// merge would leave the set as it is.
TEST(ReactiveRepositoryTest, HoldsAsTheyAreExactlyWhatAMergeLeavesUnchanged)
{
    struct Case
    {
        const char* label;
        QList<Item> read;
        bool held;
    };
    const Case cases[] = {
        { "nothing", {}, true },
        { "entities as held, in another order", { item("c"), item("a") }, true },
        { "an entity with another value", { item("a"), item("b", "w") }, false },
        { "an id not held", { item("a"), item("d") }, false },
        { "an id held twice", { item("x") }, false },
    };
    FakeRepository repository;
    // The two x items differ in value, so the set keeps both under one id.
    repository.setState({ item("a"), item("b"), item("c"), item("x"), item("x", "w") });
    for (const Case& c : cases) {
        EXPECT_EQ(repository.holdsAsTheyAre(c.read), c.held) << c.label;
        // Ties the shortcut to the real merge: both must give the same answer for each row. The
        // reordered row passes because set equality ignores order.
        EXPECT_EQ(repository.mergeState(c.read) == repository.state(), c.held) << c.label;
    }
}

TEST(ReactiveRepositoryTest, LooksUpById)
{
    FakeRepository repository;
    repository.setState({ item("a"), item("b"), item("c") });

    EXPECT_EQ(repository.getById(QStringLiteral("b")), item("b"));
    EXPECT_EQ(repository.getById(QStringLiteral("x")), std::nullopt);
    EXPECT_TRUE(repository.has(QStringLiteral("c")));
    EXPECT_FALSE(repository.has(QStringLiteral("x")));
    // Results follow the order of the set, not of the request, and the unknown id x is skipped
    // without an error.
    EXPECT_EQ(textsOf(repository.getByIds({ QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("a") })),
        (QStringList { "a=v", "c=v" }));
    EXPECT_TRUE(repository.getByIds({}).isEmpty());
}

// The look-ups answer from the set as it is after each change, never from one looked at before it.
TEST(ReactiveRepositoryTest, LooksUpInTheCurrentSetAfterEachChange)
{
    FakeRepository repository;
    repository.setState({ item("a"), item("b") });
    ASSERT_TRUE(repository.has(QStringLiteral("a")));

    repository.add(item("c"));
    EXPECT_EQ(repository.getById(QStringLiteral("c")), item("c"));
    // Replacing a moves it to the end, leaving b, c, a=w; this is why the lookup below gives b
    // before a.
    repository.add(item("a", "w"));
    EXPECT_EQ(repository.getById(QStringLiteral("a")), item("a", "w"));
    EXPECT_EQ(textsOf(repository.getByIds({ QStringLiteral("a"), QStringLiteral("b") })),
        (QStringList { "b=v", "a=w" }));
    repository.remove(QStringLiteral("b"));
    EXPECT_FALSE(repository.has(QStringLiteral("b")));
    EXPECT_EQ(repository.getById(QStringLiteral("b")), std::nullopt);
    // Emptying the set must also empty the answers by id.
    repository.setState({});
    EXPECT_FALSE(repository.has(QStringLiteral("a")));
}

// A set given whole may hold two entities of one id: the first answers by id, both by ids.
TEST(ReactiveRepositoryTest, AnIdHeldTwiceAnswersItsFirstEntity)
{
    FakeRepository repository;
    repository.setState({ item("a", "1"), item("b"), item("a", "2") });

    EXPECT_EQ(repository.getById(QStringLiteral("a")), item("a", "1"));
    EXPECT_EQ(textsOf(repository.getByIds({ QStringLiteral("a") })), (QStringList { "a=1", "a=2" }));
}

TEST(ReactiveRepositoryTest, UpdateWritesOnlyWhatChanged)
{
    FakeRepository repository;
    repository.setState({ item("a"), item("b") });

    // The given item equals the stored one, so update() returns it without reaching
    // applyChangedAttributes().
    auto unchanged = test::runTask(repository.update(item("a")));
    EXPECT_EQ(unchanged.value, item("a"));
    EXPECT_TRUE(repository.writes.isEmpty());

    auto changed = test::runTask(repository.update(item("a", "w")));
    EXPECT_EQ(changed.value, item("a", "w"));
    EXPECT_EQ(repository.writes, QStringList { "v->w" });
}

TEST(ReactiveRepositoryTest, UpdateFailuresReachTheCallerAndLeaveTheSet)
{
    FakeRepository repository;
    repository.setState({ item("a") });
    repository.failWrites = true;

    // The task keeps the exception until rethrow() raises it, which lets the test look at the
    // state in between.
    auto failed = test::runTask(repository.update(item("a", "w")));
    EXPECT_THROW(failed.rethrow(), DomainErrorException);
    EXPECT_EQ(textsOf(repository.state()), QStringList { "a=v" });

    // Updating an id that is not held is an error, unlike handleUpdate(), which lets it pass.
    auto unknown = test::runTask(repository.update(item("x")));
    EXPECT_THROW(unknown.rethrow(), std::out_of_range);
}

TEST(ReactiveRepositoryTest, HandleUpdateAppliesTheChangeToTheStoredEntity)
{
    FakeRepository repository;
    repository.setState({ item("a", "1") });
    // Builds the new item from the stored one, so the logged write "1->1x" proves which value it
    // was given.
    const auto appendX = [](const Item& stored) {
        return Item { stored.m_id, stored.value + QStringLiteral("x") };
    };

    auto known = test::runTask(repository.handleUpdate(QStringLiteral("a"), appendX));
    EXPECT_FALSE(known.threw());
    EXPECT_EQ(repository.writes, QStringList { "1->1x" });

    // With an unknown id the task finishes without an exception and without a write; the count
    // stays at the one write from before.
    auto unknown = test::runTask(repository.handleUpdate(QStringLiteral("x"), appendX));
    EXPECT_TRUE(unknown.finished);
    EXPECT_FALSE(unknown.threw());
    EXPECT_EQ(repository.writes.size(), 1);
}

TEST(ReactiveRepositoryTest, DisposedRepositoryRefusesNewStates)
{
    FakeRepository repository;
    repository.dispose();
    // After dispose() a new state is refused with an exception rather than silently dropped.
    EXPECT_THROW(repository.setState({ item("a") }), std::logic_error);
}

// Keeps its items in onController instead of the repository state, so update() can find them only
// by way of findByIds().
class ControllerBackedRepository : public UpdateMixin<Item>
{
public:
    QCoro::Task<ItemSet> findByIds(foundation::OrderedSet<QString> ids) override
    {
        // Logs just the first id and needs a non-empty request, as front() has no element to
        // return otherwise. It runs before the throw, so failed reads are logged too.
        readIds.append(ids.values().front());
        if (failRead)
            throw DomainErrorException(DomainError::wrongObjectType);
        ItemSet found;
        for (const Item& i : onController) {
            if (ids.contains(i.m_id))
                found.insert(i);
        }
        co_return found;
    }

    QCoro::Task<Item> applyChangedAttributes(Item stored, Item updated) override
    {
        // Does not change onController, so a later read still returns the old item.
        writes.append(stored.value + QStringLiteral("->") + updated.value);
        co_return updated;
    }

    ItemSet onController;
    QStringList readIds;
    QStringList writes;
    bool failRead = false;
};

TEST(UpdateMixinTest, ReadsTheStoredEntityAgainBeforeWriting)
{
    ControllerBackedRepository repository;
    repository.onController = { item("a", "old") };

    EXPECT_EQ(test::runTask(repository.update(item("a", "old"))).value, item("a", "old"));
    EXPECT_TRUE(repository.writes.isEmpty());

    // The fresh read yields "old", which differs from "new", so one write "old->new" follows. The
    // earlier update read the same item, found it equal and wrote nothing; both reads appear in
    // readIds.
    EXPECT_EQ(test::runTask(repository.update(item("a", "new"))).value, item("a", "new"));
    EXPECT_EQ(repository.writes, QStringList { "old->new" });
    EXPECT_EQ(repository.readIds, (QStringList { "a", "a" }));
}

TEST(UpdateMixinTest, ReadFailuresAndMissingEntitiesReachTheCaller)
{
    ControllerBackedRepository repository;
    // Nothing is on the controller, so the read succeeds with an empty set and the missing item
    // becomes std::out_of_range.
    auto missing = test::runTask(repository.update(item("a")));
    EXPECT_THROW(missing.rethrow(), std::out_of_range);

    // Now the read itself throws. Its own exception type must come through, and neither path may
    // reach a write.
    repository.failRead = true;
    auto failed = test::runTask(repository.update(item("a")));
    EXPECT_THROW(failed.rethrow(), DomainErrorException);
    EXPECT_TRUE(repository.writes.isEmpty());
}

} // namespace
} // namespace domain

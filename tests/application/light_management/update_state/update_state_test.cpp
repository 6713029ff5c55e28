/*
 * Exercises the update states that light-management holders publish: their equality, hashes, text
 * forms and delivery by class on the event bus, then the commands of two holders over in-memory
 * repositories. The first tests build states directly and handle them mostly as shared pointers to
 * the event base class, so the dynamic class decides and not the static type. The PublishingTest
 * fixture logs the bus and a holder's own stream into two string lists. Its tests start commands,
 * let the event loop deliver what was posted, and only then compare the lists.
 */
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/utils/update_state/create_group_finished.h"
#include "application/light_management/utils/update_state/delete_group_finished.h"
#include "application/light_management/utils/update_state/move_lights_to_group_finished.h"
#include "application/light_management/utils/update_state/rename_group_finished.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/light_management/utils/update_state/update_initial.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "support/light_management/memory_repositories.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using app::UpdateFailure;
using app::UpdateFinished;
using app::UpdateInitial;
using app::UpdateInProgress;
using domain::DomainError;
using domain::Group;
using domain::LightScene;
using Event = std::shared_ptr<const foundation::Event>;
using Groups = foundation::OrderedSet<Group>;
using Scenes = foundation::OrderedSet<LightScene>;

// The id doubles as the name, and the name skips validation, so short ids such as g1 serve
// whatever the rules for names are.
Group group(const char* id)
{
    const QString text = QString::fromLatin1(id);
    return Group(Group::Fields { .id = text, .name = domain::GroupName::withoutValidation(text) });
}

// Gives nullopt when a is not a state of entity type T. That differs from false: the caller then
// tries the next entity type. Only a is cast; b goes to equals() as a plain event, so a group
// state can be compared with a scene state.
template <typename T> std::optional<bool> equalAs(const Event& a, const Event& b)
{
    if (const auto* state = dynamic_cast<const app::UpdateState<T>*>(a.get()))
        return state->equals(*b);
    return std::nullopt;
}

// The argument of value_or is evaluated before the call, so both casts run even when the first one
// matches; the one that does not match merely yields nullopt. An event of neither entity type
// counts as unequal to anything, itself included.
bool equal(const Event& a, const Event& b)
{
    return equalAs<Group>(a, b).value_or(equalAs<LightScene>(a, b).value_or(false));
}

// Mirrors equalAs: nullopt means another entity type. qHash gets the state through its
// UpdateState<T> base, whatever its exact class is.
template <typename T> std::optional<size_t> hashAs(const Event& event)
{
    if (const auto* state = dynamic_cast<const app::UpdateState<T>*>(event.get()))
        return qHash(*state);
    return std::nullopt;
}

size_t hashOf(const Event& event)
{
    return hashAs<Group>(event).value_or(hashAs<LightScene>(event).value_or(0));
}

// Builds the object with its exact class V and returns it as a pointer to the event base. A bare
// brace list cannot be deduced for Args, so callers spell out the set type, as in Groups { g }.
template <typename V, typename... Args> Event make(Args... args)
{
    return std::make_shared<const V>(args...);
}

struct EqualityCase
{
    const char* name;
    Event a;
    Event b;
    // The expected answer for a compared with b and also for b compared with a.
    bool equal;
};

// Equality is decided by the exact class and the compared fields; the all-data flag takes no part.
TEST(UpdateStateConformance, EqualityFollowsTheExactClassAndTheComparedFields)
{
    const Group g = group("g1");
    const Group h = group("g2");
    const EqualityCase cases[] = {
        { "finished of all data equals finished of no data", UpdateFinished<Group>::allDataAffected(),
            make<UpdateFinished<Group>>(Groups {}), true },
        { "in progress of all data equals in progress of no data", UpdateInProgress<Group>::allDataAffected(),
            make<UpdateInProgress<Group>>(Groups {}), true },
        { "a rename differs from a plain finished of the same set",
            make<app::RenameGroupFinished>(Groups { g }), make<UpdateFinished<Group>>(Groups { g }), false },
        { "two operation variants differ", make<app::RenameGroupFinished>(Groups { g }),
            make<app::CreateGroupFinished>(Groups { g }), false },
        { "a deletion of all groups differs from a plain finished of all groups",
            app::DeleteGroupFinished::allDataAffected(), UpdateFinished<Group>::allDataAffected(), false },
        { "groups differ from scenes", make<UpdateFinished<Group>>(Groups {}),
            make<UpdateFinished<LightScene>>(Scenes {}), false },
        { "sets compare by content", make<app::MoveLightsToGroupFinished>(Groups { g, h }),
            make<app::MoveLightsToGroupFinished>(Groups { h, g }), true },
        { "other entities differ", make<UpdateInProgress<Group>>(Groups { g }),
            make<UpdateInProgress<Group>>(Groups { h }), false },
        { "in progress differs from finished", make<UpdateInProgress<Group>>(Groups { g }),
            make<UpdateFinished<Group>>(Groups { g }), false },
        { "failures with one error are equal", make<UpdateFailure<Group>>(DomainError::unknown),
            make<UpdateFailure<Group>>(DomainError::unknown), true },
        { "failures with other errors differ", make<UpdateFailure<Group>>(DomainError::unknown),
            make<UpdateFailure<Group>>(DomainError::technicalError), false },
        { "initial equals initial", make<UpdateInitial<Group>>(), make<UpdateInitial<Group>>(), true },
        { "initial of groups differs from initial of scenes", make<UpdateInitial<Group>>(),
            make<UpdateInitial<LightScene>>(), false },
    };
    for (const EqualityCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(equal(row.a, row.b), row.equal);
        // A comparison built on dynamic_cast alone could accept a rename as a plain finished state
        // in one direction and refuse it in the other, so both orders are asked.
        EXPECT_EQ(equal(row.b, row.a), row.equal);
        // Equal states must hash alike, or a hash container could hold both. Unequal rows are left
        // out because two different states may share a hash.
        if (row.equal) {
            EXPECT_EQ(hashOf(row.a), hashOf(row.b));
        }
    }
}

TEST(UpdateStateConformance, TextFormsNameTheClassAndTheEntityType)
{
    // The flag that equality ignores does show in the text: it is true for a state from
    // allDataAffected() and false for one built from an empty set, though both print the set as
    // {}.
    const struct
    {
        Event state;
        const char* text;
    } cases[] = {
        { make<UpdateInitial<Group>>(), "UpdateInitial<Group>()" },
        { UpdateInProgress<Group>::allDataAffected(),
            "UpdateInProgress<Group>(updatingData: {}, areAllDataAffected: true)" },
        { make<UpdateFinished<LightScene>>(Scenes {}),
            "UpdateFinished<LightScene>(updatedData: {}, areAllDataAffected: false)" },
        { app::DeleteGroupFinished::allDataAffected(),
            "DeleteGroupFinished(updatedData: {}, areAllDataAffected: true)" },
        { make<UpdateFailure<Group>>(DomainError::nameValidation),
            "UpdateFailure<Group>(error: DomainError.nameValidation)" },
    };
    // A row is printed through whichever entity type its state has, so a row added here must be a
    // state of Group or of LightScene; the second cast is dereferenced without a further check.
    for (const auto& row : cases)
        EXPECT_EQ(dynamic_cast<const app::UpdateState<Group>*>(row.state.get())
                ? dynamic_cast<const app::UpdateState<Group>*>(row.state.get())->toString()
                : dynamic_cast<const app::UpdateState<LightScene>*>(row.state.get())->toString(),
            QString::fromLatin1(row.text));
}

// The bus hands a value to every subscription of its own class or of a class it derives from.
TEST(UpdateStateConformance, TheBusDeliversByClass)
{
    foundation::EventBus bus;
    QStringList seen;
    // The outer call fixes the subscriber's label and returns the handler. The handler is generic
    // because the subscriptions are for different classes. It keeps the text up to the first
    // parenthesis, so a rename is logged as "rename <- RenameGroupFinished".
    const auto record = [&seen](const char* subscriber) {
        return [&seen, subscriber](const auto& event) {
            seen.append(QString::fromLatin1(subscriber) + QStringLiteral(" <- ")
                + event->toString().section(u'(', 0, 0));
        };
    };
    // The array keeps the subscriptions until the end of the test. Their order matters for the
    // expectation: one event is logged in the order in which its subscribers registered.
    const foundation::StreamSubscription subscriptions[] = {
        bus.on<app::UpdateState<Group>>(record("state of groups")),
        bus.on<UpdateFinished<Group>>(record("finished of groups")),
        bus.on<app::RenameGroupFinished>(record("rename")),
        bus.on<app::UpdateState<LightScene>>(record("state of scenes")),
    };
    // Three events make five deliveries: the progress state reaches only the general group
    // subscription, the rename reaches that one, the plain finished one and its own, and the scene
    // state reaches the scene subscription alone.
    bus.fire(std::make_shared<const UpdateInProgress<Group>>(Groups { group("g1") }));
    bus.fire(std::make_shared<const app::RenameGroupFinished>(Groups { group("g1") }));
    bus.fire(std::make_shared<const UpdateFinished<LightScene>>(Scenes {}));
    test::waitForPostedCalls();

    EXPECT_EQ(seen,
        QStringList({ "state of groups <- UpdateInProgress<Group>", "state of groups <- RenameGroupFinished",
            "finished of groups <- RenameGroupFinished", "rename <- RenameGroupFinished",
            "state of scenes <- UpdateFinished<LightScene>" }));
}

// Adds nothing but a class of its own, so the busy test can tell a check of the exact class from a
// dynamic_cast, which would accept this one too.
class MarkedInProgress : public UpdateInProgress<Group>
{
public:
    using UpdateInProgress::UpdateInProgress;
};

// Only the class UpdateInProgress itself makes a holder busy.
TEST(UpdateStateConformance, BusyMeansExactlyAnUpdateInProgress)
{
    const struct
    {
        const char* name;
        app::UpdateStatePtr<Group> state;
        bool busy;
    } cases[] = {
        { "in progress", std::make_shared<const UpdateInProgress<Group>>(Groups { group("g1") }), true },
        { "in progress of all data", UpdateInProgress<Group>::allDataAffected(), true },
        { "a subclass of in progress", std::make_shared<const MarkedInProgress>(Groups { group("g1") }),
            false },
        { "finished", std::make_shared<const UpdateFinished<Group>>(Groups {}), false },
        { "failure", std::make_shared<const UpdateFailure<Group>>(DomainError::unknown), false },
        { "initial", std::make_shared<const UpdateInitial<Group>>(), false },
    };
    for (const auto& row : cases)
        EXPECT_EQ(app::isUpdateInProgress(row.state), row.busy) << row.name;
}

// Holders over memory repositories; the bus and the holder's own stream are logged side by side.
class PublishingTest : public ::testing::Test
{
protected:
    // Logs the holder's stream from this call on, one entry per state: the class name, a space and
    // the ids. Call it before the first command, or that command's early states are missing from
    // the log.
    template <typename Holder> void watch(Holder& holder)
    {
        m_subscriptions.push_back(holder.stream().listen([this](const app::UpdateStatePtr<Group>& state) {
            stream.append(state->toString().section(u'(', 0, 0) + u' ' + ids(state));
        }));
    }

    // Only a finished state names its entities here. For others the pointer is null and the result
    // is empty, which leaves the entry with a trailing space, as in "UpdateInProgress<Group> ". A
    // finished state with an empty set also ends in that space.
    static QString ids(const app::UpdateStatePtr<Group>& state)
    {
        QStringList names;
        if (const auto* finished = app::asUpdateFinished(state)) {
            for (const Group& group : finished->updatedData())
                names.append(group.id());
        }
        return names.join(u',');
    }

    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    std::shared_ptr<test::light_management::MemoryGroupRepository> groups
        = std::make_shared<test::light_management::MemoryGroupRepository>();
    // Entries have the same form in both lists, so a test can compare one list with the other
    // directly.
    QStringList stream;
    QStringList onBus;

    // The bus is logged before the test body creates its holder, so no state can be published too
    // early to be seen.
    void SetUp() override
    {
        m_subscriptions.push_back(
            bus->on<app::UpdateState<Group>>([this](const app::UpdateStatePtr<Group>& state) {
                onBus.append(state->toString().section(u'(', 0, 0) + u' ' + ids(state));
            }));
    }

private:
    // Declared after the two lists and so destroyed before them, because the handlers append to
    // those lists.
    std::vector<foundation::StreamSubscription> m_subscriptions;
};

// Each command's final state reaches the bus once, also when it equals the holder's current state and so
// stays off the holder's own stream; the order of publication is kept.
TEST_F(PublishingTest, EveryCommandsFinalStateReachesTheBusOnce)
{
    app::GroupLightsManagementCubit holder(
        std::make_shared<domain::GroupService>(
            groups, std::make_shared<test::light_management::MemoryLogicalDeviceRepository>()),
        bus);
    watch(holder);

    // The calls follow one another without waiting. The third repeats the second, so its final
    // state equals the one the holder already has: the stream logs g1, g2 while the bus logs g1,
    // g2, g2.
    holder.floorPlanUpdatedGroup(group("g1"));
    holder.floorPlanUpdatedGroup(group("g2"));
    holder.floorPlanUpdatedGroup(group("g2"));
    test::waitForPostedCalls();

    EXPECT_EQ(stream, QStringList({ "MoveLightsToGroupFinished g1", "MoveLightsToGroupFinished g2" }));
    EXPECT_EQ(onBus,
        QStringList({ "MoveLightsToGroupFinished g1", "MoveLightsToGroupFinished g2",
            "MoveLightsToGroupFinished g2" }));
}

// A group repository whose deletions take a while.
class SlowGroupRepository : public test::light_management::MemoryGroupRepository
{
public:
    // The id is taken by value, so the coroutine owns it across the delay. It is recorded after
    // the delay, which makes the list show finished deletions rather than started ones.
    QCoro::Task<> deleteById(QString id) override
    {
        co_await foundation::delay(std::chrono::milliseconds(50));
        deleted.append(id);
    }
    // Records the name and hands the group back without storing it, so an empty list shows that no
    // creation got as far as the repository.
    QCoro::Task<Group> create(Group group) override
    {
        created.append(group.name().text());
        co_return group;
    }

    QStringList deleted;
    QStringList created;
};

// While a deletion runs, the other commands leave state, bus and controller untouched.
TEST_F(PublishingTest, CommandsWhileBusyDoNothing)
{
    const auto slow = std::make_shared<SlowGroupRepository>();
    app::GroupManagementCubit holder(slow, bus);
    watch(holder);

    // The deletion is started but not awaited. The holder must turn busy before the first
    // suspension, because the next line checks at once; an idle holder would run the commands
    // below as ordinary ones, so the test stops there if it is not busy.
    foundation::fireAndForget(holder.deleteGroups({ group("g1") }));
    ASSERT_TRUE(holder.isCurrentlyBusy());
    // Rename and colour change leave no entry in this repository's two lists; that they did
    // nothing shows in the state logs.
    test::runTask(holder.renameGroup(group("g2"), QStringLiteral("Hall")));
    test::runTask(holder.changeGroupColor(group("g2"), 3));
    EXPECT_EQ(test::valueOf(holder.createGroup(QStringLiteral("Hall"))), std::nullopt);
    test::runTask(holder.deleteGroups({ group("g3") }));
    // Busy ends once the 50 ms deletion is over. Its final state may still be waiting for delivery
    // then, hence the second wait before the logs are compared.
    ASSERT_TRUE(test::waitUntil([&holder] { return !holder.isCurrentlyBusy(); }));
    test::waitForPostedCalls();

    EXPECT_EQ(slow->deleted, QStringList({ "g1" }));
    EXPECT_TRUE(slow->created.isEmpty());
    // Just the first deletion's pair of states; the entry for its final state carries no ids.
    EXPECT_EQ(stream, QStringList({ "UpdateInProgress<Group> ", "DeleteGroupFinished " }));
    EXPECT_EQ(onBus, stream);
}

// A command that ends after its holder was closed (its page went) still tells the bus how it ended; the
// holder's own stream ends with the close.
TEST_F(PublishingTest, ACommandEndingAfterCloseStillReachesTheBus)
{
    const auto slow = std::make_shared<SlowGroupRepository>();
    app::GroupManagementCubit holder(slow, bus);
    watch(holder);

    foundation::fireAndForget(holder.deleteGroups({ group("g1") }));
    // The close falls within the 50 ms of the deletion, after the in-progress state and before the
    // final one.
    holder.close();
    // A fixed wait, because the closed holder's stream brings no further state to wait for; 200 ms
    // leaves 150 ms beyond the deletion's delay.
    test::spinEventLoop(std::chrono::milliseconds(200));

    EXPECT_EQ(slow->deleted, QStringList({ "g1" }));
    EXPECT_EQ(stream, QStringList({ "UpdateInProgress<Group> " }));
    EXPECT_EQ(onBus, QStringList({ "UpdateInProgress<Group> ", "DeleteGroupFinished " }));
}

} // namespace

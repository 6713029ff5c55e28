#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_lights_cubit.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::AutoplayUpdateIndex;
using app::SelectedGroupsCubit;
using app::SelectedLightsCubit;
using domain::Group;
using domain::Light;
using Groups = foundation::OrderedSet<Group>;
using Lights = foundation::OrderedSet<Light>;

// A group "id" named `name`; two of one id with other names are changed copies of one group.
Group group(const char* id, const char* name = "Hall")
{
    return Group(Group::Fields { .id = QString::fromLatin1(id),
        .name = domain::GroupName::withoutValidation(QString::fromLatin1(name)) });
}

Light light(const char* id)
{
    return Light(QString::fromLatin1(id), domain::Name::withoutValidation(QString::fromLatin1(id)),
        domain::LightType::dimmableLight);
}

// "g1 Hall" for each entry, in order.
template <typename Entity> QString entries(const foundation::OrderedSet<Entity>& set)
{
    QStringList parts;
    for (const Entity& entity : set)
        parts.append(entity.id() + u' ' + entity.name().text());
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

template <typename Entity> QString summary(const app::SelectionState<Entity>& state)
{
    if (const auto* changed = std::get_if<app::SelectionChanged<Entity>>(&state))
        return QStringLiteral("changed ") + entries(changed->selection) + QStringLiteral(" deselected ")
            + entries(changed->deselected);
    return QStringLiteral("initial");
}

// The states a selection holder publishes, one line each.
template <typename Holder> class PublishedStates
{
public:
    explicit PublishedStates(Holder& holder)
        : m_subscription(holder.stream().listen([this](const auto& state) { lines.append(summary(state)); }))
    {
    }

    QStringList take()
    {
        test::spinEventLoop();
        return std::exchange(lines, {});
    }

    QStringList lines;

private:
    foundation::StreamSubscription m_subscription;
};

struct SelectionCase
{
    const char* name;
    std::function<void(SelectedGroupsCubit&)> steps;
    QStringList states;
    QString selection;
};

TEST(SelectionCubit, ChangesPublishTheSelectionAndWhatLeftItById)
{
    const SelectionCase cases[] = {
        { "select adds what is not selected yet, in order",
            [](SelectedGroupsCubit& c) {
                c.select({ group("g1"), group("g2") });
                c.select({ group("g2"), group("g3") });
            },
            { "changed [g1 Hall, g2 Hall] deselected []",
                "changed [g1 Hall, g2 Hall, g3 Hall] deselected []" },
            "[g1 Hall, g2 Hall, g3 Hall]" },
        { "toggling a changed copy of a selected group deselects it",
            [](SelectedGroupsCubit& c) {
                c.select({ group("g1") });
                c.toggleSelection(group("g1", "Lobby"));
            },
            { "changed [g1 Hall] deselected []", "changed [] deselected [g1 Hall]" }, "[]" },
        { "a changed copy is kept beside the old entry; one deselect removes both",
            [](SelectedGroupsCubit& c) {
                c.select({ group("g1") });
                c.select({ group("g1", "Lobby") });
                c.deselect({ group("g1", "Kitchen") });
            },
            { "changed [g1 Hall] deselected []", "changed [g1 Hall, g1 Lobby] deselected []",
                "changed [] deselected [g1 Hall, g1 Lobby]" },
            "[]" },
        { "clearing three, then again twice",
            [](SelectedGroupsCubit& c) {
                c.select({ group("g1"), group("g2"), group("g3") });
                c.clearSelection();
                c.clearSelection();
                c.clearSelection();
            },
            { "changed [g1 Hall, g2 Hall, g3 Hall] deselected []",
                "changed [] deselected [g1 Hall, g2 Hall, g3 Hall]", "changed [] deselected []" },
            "[]" },
        { "setting a selection reports only the previous entries it lacks",
            [](SelectedGroupsCubit& c) {
                c.select({ group("g1"), group("g2"), group("g3") });
                c.setSelection({ group("g2"), group("g3"), group("g4") });
            },
            { "changed [g1 Hall, g2 Hall, g3 Hall] deselected []",
                "changed [g2 Hall, g3 Hall, g4 Hall] deselected [g1 Hall]" },
            "[g2 Hall, g3 Hall, g4 Hall]" },
    };
    for (const SelectionCase& row : cases) {
        SCOPED_TRACE(row.name);
        SelectedGroupsCubit cubit;
        PublishedStates published(cubit);
        row.steps(cubit);
        EXPECT_EQ(published.take(), row.states);
        EXPECT_EQ(entries(cubit.selection()), row.selection);
    }
}

TEST(SelectionCubit, LooksEntriesUpById)
{
    SelectedGroupsCubit cubit;
    EXPECT_FALSE(cubit.hasSelection());

    cubit.select({ group("g1") });

    EXPECT_TRUE(cubit.isSelected(QStringLiteral("g1")));
    EXPECT_FALSE(cubit.isSelected(QStringLiteral("Hall")));
    EXPECT_TRUE(cubit.hasSelection());
    cubit.clearSelection();
    EXPECT_FALSE(cubit.hasSelection());
}

TEST(SelectionCubit, PublishesNothingAfterClose)
{
    SelectedGroupsCubit cubit;
    PublishedStates published(cubit);
    cubit.close();

    cubit.select({ group("g1") });

    EXPECT_TRUE(published.take().isEmpty());
    EXPECT_TRUE(cubit.isSelected(QStringLiteral("g1")));
}

struct AutoplayCase
{
    const char* name;
    std::function<void(SelectedLightsCubit&)> steps;
    QString selection;
    int index;
    bool active;
};

// Lights l1, l2, l3 are the group's lights unless a row changes them.
TEST(SelectedLightsCubit, AutoplayWalksTheLightsOneByOne)
{
    const Lights three { light("l1"), light("l2"), light("l3") };
    const AutoplayCase cases[] = {
        { "switching on selects the first light alone",
            [](SelectedLightsCubit& c) {
                c.select({ light("l2"), light("l3") });
                c.setAutoplay(true);
            },
            "[l1 l1]", 0, true },
        { "one back from the first is the last, then one on is the first",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::prev);
            },
            "[l3 l3]", 2, true },
        { "past the last one on wraps to the first",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::prev);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::next);
            },
            "[l1 l1]", 0, true },
        { "a user's select ends autoplay and keeps the selection",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::next);
                c.select({ light("l3") });
            },
            "[l2 l2, l3 l3]", 1, false },
        { "switching off keeps the selection",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.setAutoplay(false);
            },
            "[l1 l1]", 0, false },
        { "the last light moved out: the cursor starts over at the first",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::prev);
                c.updateLights({}, { light("l1"), light("l2") }, {}, {});
                c.lightAssignedSuccessful();
            },
            "[l1 l1]", 0, true },
        { "a light in the middle moved out: the cursor points at the one that followed",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::next);
                c.updateLights({}, { light("l1"), light("l3") }, {}, {});
                c.lightAssignedSuccessful();
            },
            "[l3 l3]", 1, true },
        { "no light left ends autoplay and clears the selection",
            [](SelectedLightsCubit& c) {
                c.setAutoplay(true);
                c.updateLights({}, {}, {}, {});
                c.lightAssignedSuccessful();
            },
            "[]", 0, false },
        { "without lights switching on and stepping are ignored",
            [](SelectedLightsCubit& c) {
                c.updateLights({}, {}, {}, {});
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::prev);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::next);
            },
            "[]", 0, false },
        { "the lights are walked in the order of their types, each once",
            [](SelectedLightsCubit& c) {
                c.updateLights({ light("l3") }, { light("l1"), light("l3") }, { light("l2") }, {});
                c.setAutoplay(true);
                c.autoplayUpdateIndex(AutoplayUpdateIndex::prev);
            },
            "[l2 l2]", 2, true },
    };
    for (const AutoplayCase& row : cases) {
        SCOPED_TRACE(row.name);
        SelectedLightsCubit cubit;
        cubit.updateLights({}, three, {}, {});
        row.steps(cubit);
        EXPECT_EQ(entries(cubit.selection()), row.selection);
        EXPECT_EQ(cubit.autoplayIndex(), row.index);
        EXPECT_EQ(cubit.autoplayActive(), row.active);
    }
}

} // namespace

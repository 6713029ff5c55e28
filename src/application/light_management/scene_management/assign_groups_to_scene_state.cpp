/*
 * Turns the state into text by the alternative its variant holds. toString visits the variant, and
 * overload resolution picks the variantText for the held type.
 */
#include "application/light_management/scene_management/assign_groups_to_scene_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const AssignGroupsToSceneState::Initial&)
{
    return foundation::TextForm(QStringLiteral("AssignGroupsToSceneInitial")).toString();
}

QString variantText(const AssignGroupsToSceneState::Loading&)
{
    return foundation::TextForm(QStringLiteral("AssignGroupsToSceneLoading")).toString();
}

// The fields appear in the text in the order of these calls.
QString variantText(const AssignGroupsToSceneState::Success& state)
{
    return foundation::TextForm(QStringLiteral("AssignGroupsToSceneSuccess"))
        .field(QStringLiteral("scene"), state.scene)
        .field(QStringLiteral("groups"), state.groups)
        .toString();
}

QString variantText(const AssignGroupsToSceneState::Failure& state)
{
    return foundation::TextForm(QStringLiteral("AssignGroupsToSceneFailure"))
        .field(QStringLiteral("error"), state.error)
        .toString();
}

} // namespace

AssignGroupsToSceneState::AssignGroupsToSceneState(Variant value)
    : m_value(std::move(value))
{
}

QString AssignGroupsToSceneState::toString() const
{
    // An alternative without its own variantText does not compile here. New overloads must stand
    // above this function, because argument-dependent lookup does not reach into the unnamed
    // namespace.
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app

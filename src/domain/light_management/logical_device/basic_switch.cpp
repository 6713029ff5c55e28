/*
 * Implements a push-button value whose changes yield new objects. The switch function decides
 * which ids may be set: the setters check it, throw on a mismatch and otherwise go through
 * copyWith, which keeps id, name and button state. Since a change of function clears both id sets,
 * the function has to be set before the groups or scenes.
 */
#include "domain/light_management/logical_device/basic_switch.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/text/text_form.h"

namespace domain {
namespace {

bool drivesGroups(SwitchFunction function)
{
    return function == SwitchFunction::switchOnly || function == SwitchFunction::touchDim
        || function == SwitchFunction::colorTouchDim;
}

// Adding the hashes makes the result independent of iteration order, so {a, b} and {b, a} hash
// alike. An empty set gives 0.
size_t orderFreeHash(const foundation::OrderedSet<QString>& ids)
{
    size_t combined = 0;
    for (const QString& id : ids)
        combined += ::qHash(id);
    return combined;
}

} // namespace

BasicSwitch::BasicSwitch(
    Ids groupIds, QString id, Name name, Ids sceneIds, ButtonState buttonState, SwitchFunction switchFunction)
    : LogicalDevice(std::move(id), std::move(name), FeatureSet())
    , m_groupIds(std::move(groupIds))
    , m_sceneIds(std::move(sceneIds))
    , m_buttonState(buttonState)
    , m_switchFunction(switchFunction)
{
}

BasicSwitch BasicSwitch::setSwitchFunction(SwitchFunction function) const
{
    // Setting the current function again must not lose the assignments, so this returns before the
    // copy that empties them.
    if (function == m_switchFunction)
        return *this;
    // Empty sets, not nullopt: with nullopt copyWith would carry the old ids over to the new
    // function.
    return copyWith(Ids {}, Ids {}, function);
}

BasicSwitch BasicSwitch::withGroupIds(Ids groupIds) const
{
    if (!drivesGroups(m_switchFunction))
        throw DomainErrorException(DomainError::wrongConfiguration);
    return copyWith(std::move(groupIds), std::nullopt, std::nullopt);
}

BasicSwitch BasicSwitch::withSceneIds(Ids sceneIds) const
{
    if (!isSceneSwitchFunction(m_switchFunction))
        throw DomainErrorException(DomainError::wrongConfiguration);
    return copyWith(std::nullopt, std::move(sceneIds), std::nullopt);
}

// A nullopt argument keeps the current value, while an empty set counts as a value and clears the
// ids.
BasicSwitch BasicSwitch::copyWith(std::optional<Ids> newGroupIds, std::optional<Ids> newSceneIds,
    std::optional<SwitchFunction> newSwitchFunction) const
{
    return BasicSwitch(newGroupIds.value_or(m_groupIds), id(), name(), newSceneIds.value_or(m_sceneIds),
        m_buttonState, newSwitchFunction.value_or(m_switchFunction));
}

bool BasicSwitch::isCurrentlyPressed() const
{
    // The two click states count as pressed as well; stuck and unknown do not.
    switch (m_buttonState) {
    case ButtonState::pressed:
    case ButtonState::longPressed:
    case ButtonState::clicked:
    case ButtonState::doubleClicked:
        return true;
    case ButtonState::released:
    case ButtonState::stuck:
    case ButtonState::unknown:
        break;
    }
    return false;
}

QString BasicSwitch::toString() const
{
    return foundation::TextForm(QStringLiteral("BasicSwitch"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("buttonState"), m_buttonState)
        .field(QStringLiteral("switchFunction"), m_switchFunction)
        .field(QStringLiteral("sceneIds"), m_sceneIds)
        .field(QStringLiteral("groupIds"), m_groupIds)
        .toString();
}

bool BasicSwitch::equals(const LogicalDevice& other) const
{
    // The null check comes first, because the fields below are read through this pointer.
    const BasicSwitch* button = sameClass(*this, other);
    return button && sameIdAndName(*button) && m_buttonState == button->m_buttonState
        && m_switchFunction == button->m_switchFunction && m_sceneIds == button->m_sceneIds
        && m_groupIds == button->m_groupIds;
}

size_t BasicSwitch::hash(size_t seed) const
{
    return qHashMulti(seed, id(), name(), static_cast<int>(m_buttonState), static_cast<int>(m_switchFunction),
        orderFreeHash(m_sceneIds), orderFreeHash(m_groupIds));
}

} // namespace domain

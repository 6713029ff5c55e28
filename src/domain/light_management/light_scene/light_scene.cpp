#include "domain/light_management/light_scene/light_scene.h"

#include "domain/light_management/entity/empty_id.h"
#include "foundation/text/text_form.h"

#include <algorithm>

namespace domain {

namespace {

bool drivesAnAdjustableQuantity(const LightFunction& function)
{
    return function.controlledParameter() == ControlledLightParameter::brightness
        || function.controlledParameter() == ControlledLightParameter::colorTemperature;
}

// A brightness or colour-temperature function takes over its quantity from whatever drove it; any other
// function only replaces one of its own type.
bool conflicts(const LightFunction& added, const LightFunction& present)
{
    if (drivesAnAdjustableQuantity(added))
        return present.controlledParameter() == added.controlledParameter();
    return present.type() == added.type();
}

} // namespace

LightScene::LightScene(QString iconTag, QString id, Name name, Scenarios scenarios, bool isDefault)
    : Entity(std::move(id), std::move(name))
    , m_iconTag(std::move(iconTag))
    , m_scenarios(std::move(scenarios))
    , m_isDefault(isDefault)
{
}

LightScene LightScene::createNew(QString iconTag, const QString& name)
{
    return LightScene(std::move(iconTag), emptyId.toString(), Name::withValidation(name), {});
}

LightScene LightScene::createForLoading(const QString& name)
{
    return LightScene(QStringLiteral("defaultIcon"), emptyId.toString(), Name::withoutValidation(name), {});
}

LightScene LightScene::copyWith(const Changes& changes) const
{
    return LightScene(changes.iconTag.value_or(m_iconTag), id(), changes.name.value_or(name()),
        changes.scenarios.value_or(m_scenarios), changes.isDefault.value_or(m_isDefault));
}

LightScene LightScene::rename(const QString& text) const
{
    return copyWith({ .name = Name::withValidation(text) });
}

LightScene LightScene::copySettingsFromTemplate(const LightScene& sceneTemplate) const
{
    return withScenarios(sceneTemplate.m_scenarios);
}

LightScene LightScene::withScenarios(Scenarios scenarios) const
{
    return copyWith({ .scenarios = std::move(scenarios) });
}

foundation::OrderedSet<QString> LightScene::groupIds() const
{
    return foundation::OrderedSet<QString>(m_scenarios.keys());
}

LightScene::Functions LightScene::functions(
    const QString& groupId, const std::optional<foundation::OrderedSet<LightFunctionType>>& types) const
{
    Functions kept;
    if (const Functions* stored = m_scenarios.find(groupId)) {
        std::ranges::copy_if(*stored, std::back_inserter(kept),
            [&types](const LightFunction& function) { return !types || types->contains(function.type()); });
    }
    return kept;
}

LightScene::Functions LightScene::defaultFunctionsFor(const Group& group)
{
    const LightParameter& parameter = group.lightParameter();
    Functions functions;
    if (parameter.onState())
        functions.append(OnOffFunction { .on = parameter.onState()->on });
    if (parameter.colorTemperature())
        functions.append(FixedColorTemperature { .colorTemperature = parameter.colorTemperature()->value });
    if (parameter.brightness())
        functions.append(FixedBrightness { .brightness = *parameter.brightness() });
    if (group.supportedFeatures().supports(DeviceFeature::motionSensing))
        functions.append(PresenceDetection {});
    return functions;
}

LightScene LightScene::addGroups(const Groups& groups) const
{
    Scenarios scenarios = m_scenarios;
    for (const Group& group : groups)
        scenarios.insert(group.id(), defaultFunctionsFor(group));
    return withScenarios(std::move(scenarios));
}

LightScene LightScene::removeGroups(const Groups& groups) const
{
    Scenarios scenarios = m_scenarios;
    for (const Group& group : groups)
        scenarios.remove(group.id());
    return withScenarios(std::move(scenarios));
}

LightScene LightScene::addOrUpdateScenario(const Group& group, const Functions& functions) const
{
    Functions merged = m_scenarios.value(group.id()).value_or(Functions {});
    for (const LightFunction& function : functions) {
        if (!group.supportedFeatures().supports(std::nullopt, function.requiredFeatures()))
            continue;
        merged.removeIf([&function](const LightFunction& present) { return conflicts(function, present); });
        merged.append(function);
    }
    Scenarios scenarios = m_scenarios;
    scenarios.insert(group.id(), merged);
    return withScenarios(std::move(scenarios));
}

LightScene LightScene::updateNominalValueForAutomaticBrightness(int nominalValue) const
{
    Scenarios scenarios;
    for (const auto& [groupId, functions] : m_scenarios) {
        Functions updated;
        for (const LightFunction& function : functions) {
            if (const auto* automatic = function.as<AutomaticBrightness>()) {
                AutomaticBrightness changed = *automatic;
                changed.nominalValue = nominalValue;
                updated.append(changed);
            } else {
                updated.append(function);
            }
        }
        scenarios.insert(groupId, updated);
    }
    return withScenarios(std::move(scenarios));
}

QString LightScene::toString() const
{
    return foundation::TextForm(QStringLiteral("LightScene"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("isDefault"), m_isDefault)
        .field(QStringLiteral("iconTag"), m_iconTag)
        .field(QStringLiteral("scenarios"), m_scenarios)
        .toString();
}

bool operator==(const LightScene& a, const LightScene& b)
{
    return a.id() == b.id() && a.name() == b.name() && a.m_isDefault == b.m_isDefault
        && a.m_iconTag == b.m_iconTag && a.m_scenarios == b.m_scenarios;
}

size_t qHash(const LightScene& scene, size_t seed)
{
    size_t scenarios = 0;
    for (const auto& [groupId, functions] : scene.m_scenarios)
        scenarios += qHashMulti(qHash(groupId), qHashRange(functions.begin(), functions.end()));
    return qHashMulti(seed, scene.id(), scene.name(), scene.m_isDefault, scene.m_iconTag, scenarios);
}

} // namespace domain

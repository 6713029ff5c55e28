#pragma once

#include "domain/light_management/entity/entity.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_function/light_function.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QList>

#include <optional>

namespace domain {

// A stored setting of several groups that the controller applies at a button press, by schedule or from
// the application: per group id the list of light functions the scene runs on that group. A group without
// an entry is not part of the scene; an entry may hold no function. Never changed in place.
class LightScene : public Entity
{
public:
    using Functions = QList<LightFunction>;
    using Scenarios = foundation::OrderedMap<QString, Functions>;
    using Groups = foundation::OrderedSet<Group>;

    struct Changes
    {
        std::optional<QString> iconTag = std::nullopt;
        std::optional<bool> isDefault = std::nullopt;
        std::optional<Name> name = std::nullopt;
        std::optional<Scenarios> scenarios = std::nullopt;
    };

    LightScene(QString iconTag, QString id, Name name, Scenarios scenarios, bool isDefault = false);

    // A scene not stored yet; throws DomainErrorException(nameValidation) for an empty or too long name.
    static LightScene createNew(QString iconTag, const QString& name);
    // A placeholder tile while scenes load.
    static LightScene createForLoading(const QString& name);

    bool isDefault() const { return m_isDefault; }
    const QString& iconTag() const { return m_iconTag; }
    const Scenarios& scenarios() const { return m_scenarios; }

    // The id is always kept.
    LightScene copyWith(const Changes& changes) const;
    // Throws DomainErrorException(nameValidation) for an invalid name.
    LightScene rename(const QString& text) const;
    // The template's groups and functions, nothing else of it.
    LightScene copySettingsFromTemplate(const LightScene& sceneTemplate) const;

    foundation::OrderedSet<QString> groupIds() const;
    // The group's functions in stored order, only those of `types` when given; none for a group without
    // entry.
    Functions functions(const QString& groupId,
        const std::optional<foundation::OrderedSet<LightFunctionType>>& types = std::nullopt) const;

    // Gives each group, in the given order, the functions of its current light parameter, replacing what it
    // had: on/off, fixed colour temperature, fixed brightness, and an inactive presence detection when it
    // senses motion.
    LightScene addGroups(const Groups& groups) const;
    LightScene removeGroups(const Groups& groups) const;
    // Merges `functions` into the group's entry: a function the group cannot run is dropped; each other one
    // replaces those it conflicts with and is appended.
    LightScene addOrUpdateScenario(const Group& group, const Functions& functions) const;
    // Every automatic brightness gets the new set point; everything else stays.
    LightScene updateNominalValueForAutomaticBrightness(int nominalValue) const;

    // The functions a new entry for the group starts with, from its light parameter and features.
    static Functions defaultFunctionsFor(const Group& group);

    QString toString() const;

    friend bool operator==(const LightScene& a, const LightScene& b);
    friend size_t qHash(const LightScene& scene, size_t seed);

private:
    LightScene withScenarios(Scenarios scenarios) const;

    QString m_iconTag;
    Scenarios m_scenarios;
    bool m_isDefault;
};

size_t qHash(const LightScene& scene, size_t seed = 0);

} // namespace domain

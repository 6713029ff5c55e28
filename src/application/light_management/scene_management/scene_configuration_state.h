#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <QString>

#include <concepts>
#include <variant>

namespace app {

// Where the scene configuration stands: a save's progress and outcome, or a part the chosen groups cannot
// take.
class SceneConfigurationState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    // A save has started.
    struct Loading
    {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Failure
    {
        domain::DomainError error;

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    // A save finished with the scene as stored.
    struct Updated
    {
        domain::LightScene scene;

        friend bool operator==(const Updated&, const Updated&) = default;
    };
    // False when a save starts, true when its writes are done.
    struct Changed
    {
        bool changed = false;

        friend bool operator==(const Changed&, const Changed&) = default;
    };
    struct PresenceDetectionNotPossible
    {
        friend bool operator==(const PresenceDetectionNotPossible&, const PresenceDetectionNotPossible&)
            = default;
    };
    struct AutomaticLightControlNotPossible
    {
        bool noDimmableLights = false;
        bool noInputs = false;

        friend bool operator==(
            const AutomaticLightControlNotPossible&, const AutomaticLightControlNotPossible&)
            = default;
    };
    struct ColorTempNotPossible
    {
        friend bool operator==(const ColorTempNotPossible&, const ColorTempNotPossible&) = default;
    };
    using Variant = std::variant<Initial, Loading, Failure, Updated, Changed, PresenceDetectionNotPossible,
        AutomaticLightControlNotPossible, ColorTempNotPossible>;

    SceneConfigurationState(Variant value = Initial {});
    template <typename V>
    requires std::constructible_from<Variant, V> SceneConfigurationState(V variant)
        : SceneConfigurationState(Variant(std::move(variant)))
    {
    }

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    // "SceneConfigurationState.changed(changed: true)" and so on.
    QString toString() const;

    friend bool operator==(const SceneConfigurationState&, const SceneConfigurationState&) = default;

private:
    Variant m_value;
};

} // namespace app

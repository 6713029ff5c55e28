/*
 * Renders the configuration state as text. `toString()` visits the held alternative, overload
 * resolution picks its `variantText`, and that builds a `TextForm` from the variant name and any
 * fields.
 */
#include "application/light_management/scene_management/scene_configuration_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

foundation::TextForm form(const char* variant)
{
    return foundation::TextForm(QStringLiteral("SceneConfigurationState.") + QString::fromLatin1(variant));
}

QString variantText(const SceneConfigurationState::Initial&)
{
    return form("initial").toString();
}

QString variantText(const SceneConfigurationState::Loading&)
{
    return form("loading").toString();
}

QString variantText(const SceneConfigurationState::Failure& state)
{
    return form("failure").field(QStringLiteral("error"), state.error).toString();
}

QString variantText(const SceneConfigurationState::Updated& state)
{
    return form("updated").field(QStringLiteral("scene"), state.scene).toString();
}

QString variantText(const SceneConfigurationState::Changed& state)
{
    return form("changed").field(QStringLiteral("changed"), state.changed).toString();
}

QString variantText(const SceneConfigurationState::PresenceDetectionNotPossible&)
{
    return form("presenceDetectionNotPossible").toString();
}

// The cubit fills `noInputs` from `lacksLightSensor()`, so it is about light sensors; both fields
// can be true at once.
QString variantText(const SceneConfigurationState::AutomaticLightControlNotPossible& state)
{
    return form("automaticLightControlNotPossible")
        .field(QStringLiteral("noDimmableLights"), state.noDimmableLights)
        .field(QStringLiteral("noInputs"), state.noInputs)
        .toString();
}

QString variantText(const SceneConfigurationState::ColorTempNotPossible&)
{
    return form("colorTempNotPossible").toString();
}

} // namespace

// The header's template wraps a single alternative in `Variant` and delegates here, which lets the
// cubit emit a bare `Loading {}`.
SceneConfigurationState::SceneConfigurationState(Variant value)
    : m_value(std::move(value))
{
}

QString SceneConfigurationState::toString() const
{
    // Every alternative needs its own `variantText` overload declared above this point; a new one
    // without it does not compile.
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app

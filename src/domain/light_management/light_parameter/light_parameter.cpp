#include "domain/light_management/light_parameter/light_parameter.h"

#include "foundation/text/text_form.h"

namespace domain {

LightParameter::LightParameter(std::optional<Brightness> brightness,
    std::optional<ColorTemperature> colorTemperature, std::optional<OnState> onState)
    : m_brightness(brightness)
    , m_colorTemperature(colorTemperature)
    , m_onState(onState)
{
}

const LightParameter& LightParameter::empty()
{
    static const LightParameter nothingSet;
    return nothingSet;
}

LightParameter LightParameter::copyWith(std::optional<Brightness> newBrightness,
    std::optional<ColorTemperature> newColorTemperature, std::optional<OnState> newOnState) const
{
    return LightParameter(newBrightness ? newBrightness : m_brightness,
        newColorTemperature ? newColorTemperature : m_colorTemperature, newOnState ? newOnState : m_onState);
}

LightParameter LightParameter::deleteBrightness() const
{
    return LightParameter(std::nullopt, m_colorTemperature, m_onState);
}

LightParameter LightParameter::deleteColorTemperature() const
{
    return LightParameter(m_brightness, std::nullopt, m_onState);
}

LightParameter LightParameter::deleteOnState() const
{
    return LightParameter(m_brightness, m_colorTemperature, std::nullopt);
}

Brightness LightParameter::combinedBrightness() const
{
    if (m_brightness)
        return *m_brightness;
    if (m_onState)
        return Brightness::fromOnState(*m_onState);
    return Brightness::fromDali(Brightness::minimumLevel);
}

QString LightParameter::toString() const
{
    return foundation::TextForm(QStringLiteral("LightParameter"))
        .field(QStringLiteral("brightness"), m_brightness)
        .field(QStringLiteral("colorTemperature"), m_colorTemperature)
        .field(QStringLiteral("onState"), m_onState)
        .toString();
}

} // namespace domain

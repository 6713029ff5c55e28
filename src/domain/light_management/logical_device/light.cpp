/*
 * Implements a light output whose features are derived from its light type at construction.
 * Equality and hash use id, name and light type, so the features need no part in either.
 */
#include "domain/light_management/logical_device/light.h"

#include "foundation/text/text_form.h"

namespace domain {

Light::Light(QString id, Name name, LightType lightType)
    : LogicalDevice(std::move(id), std::move(name), toDeviceFeatures(lightType))
    , m_lightType(lightType)
{
}

Light Light::createForLoading(const QString& text)
{
    // Placeholders share this id, so two with the same text are equal. The unknown type leaves
    // them without features.
    return Light(QStringLiteral("emptyId"), Name::withoutValidation(text), LightType::unknownLight);
}

QString Light::toString() const
{
    return foundation::TextForm(QStringLiteral("Light"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("lightType"), m_lightType)
        .toString();
}

bool Light::equals(const LogicalDevice& other) const
{
    const Light* light = sameClass(*this, other);
    return light && sameIdAndName(*light) && m_lightType == light->m_lightType;
}

size_t Light::hash(size_t seed) const
{
    return qHashMulti(seed, id(), name(), static_cast<int>(m_lightType));
}

} // namespace domain

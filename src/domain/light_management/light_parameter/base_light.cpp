#include "domain/light_management/light_parameter/base_light.h"

#include "foundation/text/text_form.h"

namespace domain {

QString BaseLight::toString() const
{
    return foundation::TextForm(QStringLiteral("BaseLight"))
        .field(QStringLiteral("onState"), onState)
        .field(QStringLiteral("brightness"), brightness)
        .field(QStringLiteral("followUpOnState"), followUpOnState)
        .field(QStringLiteral("followUpTime"), followUpTime)
        .toString();
}

} // namespace domain

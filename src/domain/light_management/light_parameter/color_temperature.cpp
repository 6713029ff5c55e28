#include "domain/light_management/light_parameter/color_temperature.h"

#include "foundation/text/text_form.h"

namespace domain {

QString ColorTemperature::toString() const
{
    return foundation::TextForm(QStringLiteral("ColorTemperature"))
        .field(QStringLiteral("value"), value)
        .field(QStringLiteral("maximum"), maximum)
        .field(QStringLiteral("minimum"), minimum)
        .toString();
}

} // namespace domain

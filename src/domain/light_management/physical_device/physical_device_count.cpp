/*
 * Renders the three device counts as one labelled text, in the fixed order lights, sensors,
 * switches.
 */
#include "domain/light_management/physical_device/physical_device_count.h"

#include "foundation/text/text_form.h"

namespace domain {

QString PhysicalDeviceCount::toString() const
{
    return foundation::TextForm(QStringLiteral("PhysicalDeviceCount"))
        .field(QStringLiteral("lights"), lights)
        .field(QStringLiteral("sensors"), sensors)
        .field(QStringLiteral("switches"), switches)
        .toString();
}

} // namespace domain

#include "domain/light_management/device_interface/interface_scan_information.h"

#include "foundation/text/text_form.h"

namespace domain {

const InterfaceScanInformation& InterfaceScanInformation::notInUse()
{
    static const InterfaceScanInformation information { .progress = 100 };
    return information;
}

InterfaceScanInformation InterfaceScanInformation::copyWith(bool newActive, int newProgress) const
{
    InterfaceScanInformation copy = *this;
    copy.active = newActive;
    copy.progress = newProgress;
    return copy;
}

QString InterfaceScanInformation::toString() const
{
    return foundation::TextForm(QStringLiteral("InterfaceScanInformation"))
        .field(QStringLiteral("type"), type)
        .field(QStringLiteral("active"), active)
        .field(QStringLiteral("progress"), progress)
        .field(QStringLiteral("deviceCount"), deviceCount)
        .field(QStringLiteral("lightCount"), lightCount)
        .field(QStringLiteral("sensorCount"), sensorCount)
        .field(QStringLiteral("switchCount"), switchCount)
        .toString();
}

} // namespace domain

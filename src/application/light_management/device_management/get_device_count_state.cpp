/*
 * Writes the loaded and failure states of a device count as text, while the two states without
 * data return fixed text in the header.
 */
#include "application/light_management/device_management/get_device_count_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString GetDeviceCountLoaded::toString() const
{
    return foundation::TextForm(QStringLiteral("GetDeviceCountLoaded"))
        .field(QStringLiteral("count"), count)
        .toString();
}

QString GetDeviceCountFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("GetDeviceCountFailure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app

/*
 * Builds the readable text of a failed identification, with the error as a named field in it.
 */
#include "application/light_management/device_management/identify_devices_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString IdentifyDevicesFailure::toString() const
{
    return foundation::TextForm(QStringLiteral("IdentifyDevicesFailure"))
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app

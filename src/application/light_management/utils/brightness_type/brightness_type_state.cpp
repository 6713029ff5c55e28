#include "application/light_management/utils/brightness_type/brightness_type_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString BrightnessTypeState::toString() const
{
    return foundation::TextForm(QStringLiteral("BrightnessTypeState"))
        .field(QStringLiteral("brightnessType"), brightnessType)
        .toString();
}

} // namespace app

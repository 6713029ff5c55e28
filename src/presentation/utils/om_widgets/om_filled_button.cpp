#include "presentation/utils/om_widgets/om_filled_button.h"

namespace ui {

using C = OmColorExtension;
using T = OmTextExtension;

OmButtonStyle OmFilledButton::buttonStyle() const
{
    return { C::filledButtonForeground, C::filledButtonBackground, C::filledButtonDisabledForeground,
        C::filledButtonDisabledBackground, T::filledButtonText, T::filledButtonText };
}

OmButtonStyle OmFilledButton::activeButtonStyle() const
{
    return { C::filledButtonBackground, C::filledButtonActiveBackground, C::filledButtonDisabledForeground,
        C::filledButtonDisabledBackground, T::filledButtonText, T::filledButtonActiveDisabledText };
}

} // namespace ui

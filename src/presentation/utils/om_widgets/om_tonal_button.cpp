#include "presentation/utils/om_widgets/om_tonal_button.h"

namespace ui {

using C = OmColorExtension;
using T = OmTextExtension;

OmButtonStyle OmTonalButton::buttonStyle() const
{
    return { C::filledButtonForeground, C::filledButtonBackground, C::filledButtonDisabledForeground,
        C::filledButtonDisabledBackground, T::tonalButtonText, T::tonalButtonText };
}

OmButtonStyle OmTonalButton::activeButtonStyle() const
{
    return { C::tonalButtonActiveForeground, C::tonalButtonActiveBackground, C::tonalButtonDisabledForeground,
        C::tonalButtonDisabledBackground, T::tonalButtonActiveText, T::tonalButtonActiveDisabledText };
}

} // namespace ui

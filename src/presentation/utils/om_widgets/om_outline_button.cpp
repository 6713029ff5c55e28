#include "presentation/utils/om_widgets/om_outline_button.h"

namespace ui {

using C = OmColorExtension;
using T = OmTextExtension;

OmButtonStyle OmOutlineButton::buttonStyle() const
{
    return { C::outlineButtonForeground, C::outlineButtonBackground, C::outlineButtonDisabledForeground,
        C::outlineButtonDisabledBackground, T::outlineButtonText, T::outlineButtonText, true };
}

OmButtonStyle OmOutlineButton::activeButtonStyle() const
{
    return buttonStyle();
}

} // namespace ui

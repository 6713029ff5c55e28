#pragma once

#include "presentation/utils/om_widgets/inputs/text_edit_value.h"

namespace ui {

// Keeps a typed number inside min..max: a number beyond a bound becomes that bound, a text that is no
// number with at most `decimals` digits after the point is refused (the old value stays).
class LimitRangeTextInputFormatter
{
public:
    LimitRangeTextInputFormatter(double min, int max, int decimals);

    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const;

private:
    double m_min;
    int m_max;
    int m_decimals;
};

} // namespace ui

/*
 * Turns a drawing unit into its word, in the language of the texts passed in.
 */
#include "presentation/utils/om_widgets/status_dialog/linear_dimension_unit_extension.h"

#include "l10n/app_localizations.h"

namespace ui {

QString LinearDimensionUnitExtension::getUnitTranslation(
    domain::LinearDimensionUnit unit, const l10n::AppLocalizations& texts)
{
    using domain::LinearDimensionUnit;
    // The count handed to the unit texts to get the plural word; unitless has no such form and
    // takes no count.
    constexpr int plural = 2;
    switch (unit) {
    case LinearDimensionUnit::unitless:
        return texts.simple_text_constant_unitless();
    case LinearDimensionUnit::inches:
        return texts.simple_text_constant_inch(plural);
    case LinearDimensionUnit::feet:
        return texts.simple_text_constant_feet(plural);
    case LinearDimensionUnit::miles:
        return texts.simple_text_constant_mile(plural);
    case LinearDimensionUnit::millimeters:
        return texts.simple_text_constant_millimeter(plural);
    case LinearDimensionUnit::centimeters:
        return texts.simple_text_constant_centimeter(plural);
    case LinearDimensionUnit::meters:
        return texts.simple_text_constant_meter(plural);
    case LinearDimensionUnit::kilometers:
        return texts.simple_text_constant_kilometer(plural);
    }
    // Reached only by a value outside the listed enumerators, which then reads as unitless. A new
    // unit needs its own case above, or it will be shown this way too.
    return texts.simple_text_constant_unitless();
}

} // namespace ui

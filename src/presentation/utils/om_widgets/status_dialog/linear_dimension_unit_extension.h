#pragma once

#include "domain/light_management/building_structure/dxf_import/linear_dimension_unit.h"

#include <QString>

namespace l10n {
class AppLocalizations;
}

namespace ui {

// The drawing unit of a light plan in words ("Unitless", "Metres", ...).
class LinearDimensionUnitExtension
{
public:
    static QString getUnitTranslation(domain::LinearDimensionUnit unit, const l10n::AppLocalizations& texts);
};

} // namespace ui

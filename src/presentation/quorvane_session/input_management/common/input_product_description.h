#pragma once

#include <QString>

namespace domain {
class PhysicalDevice;
}

namespace l10n {
class AppLocalizations;
}

namespace ui {

// The product line of an input device as the inputs screens show it.
class InputProductDescription
{
public:
    // The device's maker and product (a few known products under a shorter name); without them the
    // generic push-button or sensor text.
    static QString getProductDescriptionForUI(
        const l10n::AppLocalizations& texts, const domain::PhysicalDevice* device, bool isSwitchDevice);
    // The same for a device known only by its maker and product text.
    static QString getProductDescriptionForUI(
        const l10n::AppLocalizations& texts, const QString& description, bool isSwitchDevice);
};

} // namespace ui

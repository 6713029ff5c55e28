/*
 * Picks the product line of an input device, with both overloads ending in the one that takes the
 * text: a non-empty description is shown, shortened if it is in the table, and an empty one gives
 * way to a generic label.
 */
#include "presentation/quorvane_session/input_management/common/input_product_description.h"

#include "domain/light_management/physical_device/physical_device.h"
#include "l10n/app_localizations.h"

#include <QHash>

namespace ui {
namespace {

// Products whose full description is longer than a tile can show.
const QHash<QString, QString>& shortDescriptions()
{
    static const QHash<QString, QString> descriptions {
        { QStringLiteral("OMBRIX LMS Quorvane DALI Key 4"), QStringLiteral("Quorvane DALI Key 4") },
    };
    return descriptions;
}

} // namespace

QString InputProductDescription::getProductDescriptionForUI(
    const l10n::AppLocalizations& texts, const domain::PhysicalDevice* device, bool isSwitchDevice)
{
    // A null device becomes an empty description and so gets the generic label.
    return getProductDescriptionForUI(
        texts, device ? device->productDescription() : QString(), isSwitchDevice);
}

QString InputProductDescription::getProductDescriptionForUI(
    const l10n::AppLocalizations& texts, const QString& description, bool isSwitchDevice)
{
    // The description is also the lookup's default, so products outside the table keep their full
    // text.
    if (!description.isEmpty())
        return shortDescriptions().value(description, description);
    return isSwitchDevice ? texts.label_generic_switch() : texts.label_generic_sensor();
}

} // namespace ui

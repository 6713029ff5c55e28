/*
 * Turns a scan's state into a fraction once, at construction, and hands it to the progress bar it
 * derives from.
 */
#include "presentation/utils/om_widgets/tiles/bus_scan_progress_indicator.h"

namespace ui {

BusScanProgressIndicator::BusScanProgressIndicator(
    const domain::InterfaceScanInformation& scanInformation, QWidget* parent)
    : OmLinearProgressIndicator(progressOf(scanInformation), parent)
{
    setObjectName(QStringLiteral("BusScanProgressIndicator"));
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Static because the constructor calls it for its base class, before the object itself exists.
double BusScanProgressIndicator::progressOf(const domain::InterfaceScanInformation& scanInformation)
{
    // An active scan at 40 gives 0.4; an inactive one gives 0.0 even if its progress still reads
    // 100.
    return scanInformation.active ? scanInformation.progress / 100.0 : 0.0;
}

} // namespace ui

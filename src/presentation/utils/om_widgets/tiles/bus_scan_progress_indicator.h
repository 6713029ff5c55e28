#pragma once

#include "domain/light_management/device_interface/interface_scan_information.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"

namespace ui {

// The 1-px bar of a DALI line's bus search: full to its progress while the search runs, empty otherwise.
class BusScanProgressIndicator : public OmLinearProgressIndicator
{
    Q_OBJECT
public:
    explicit BusScanProgressIndicator(
        const domain::InterfaceScanInformation& scanInformation, QWidget* parent = nullptr);

    static double progressOf(const domain::InterfaceScanInformation& scanInformation);
};

} // namespace ui

#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <memory>

namespace app {
class QuorvaneConnectionCubit;
}

namespace ui {

// The controller needs a firmware this computer does not have yet; the only way on is to log out.
class MandatoryFirmwareUpdateNotAvailableDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    MandatoryFirmwareUpdateNotAvailableDialog(const domain::FirmwareVersion& mandatoryVersion,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection, QWidget* parent = nullptr);

private:
    static QWidget* body(std::shared_ptr<app::QuorvaneConnectionCubit> connection);
};

} // namespace ui

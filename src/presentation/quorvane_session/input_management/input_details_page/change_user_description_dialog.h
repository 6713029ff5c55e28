#pragma once

#include "domain/light_management/physical_device/physical_device.h"
#include "presentation/quorvane_session/input_management/common/text_entry_dialog.h"

#include <memory>

namespace app {
class InputManagementCubit;
}

namespace ui {

// Gives an input device a description of the user's own; Save is offered for a text the controller takes.
class ChangeUserDescriptionDialog : public TextEntryDialog
{
    Q_OBJECT
public:
    ChangeUserDescriptionDialog(domain::PhysicalDeviceValue device,
        std::shared_ptr<app::InputManagementCubit> management, QWidget* parent = nullptr);

    // The menu it was opened from closes first. Ends when the dialog has closed.
    static QCoro::Task<> show(QWidget* context, domain::PhysicalDeviceValue device);

private:
    static QCoro::Task<WriteEnd> store(std::shared_ptr<app::InputManagementCubit> management,
        domain::PhysicalDeviceValue device, QString description);
};

} // namespace ui

#pragma once

#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include <QPointer>

#include <memory>

namespace app {
class SelectedDeviceInterfacesCubit;
}

namespace ui {

// The action sheet the overview keeps open while lines in use are selected: its one action deletes the
// selected lines after asking; confirmed, the selection is cleared, which closes the sheet.
class DeviceInterfaceManagementBottomSheet : public OmBottomSheetForMenu
{
    Q_OBJECT
public:
    // `page` is the overview whose interface management deletes.
    DeviceInterfaceManagementBottomSheet(QWidget* page,
        std::shared_ptr<app::SelectedDeviceInterfacesCubit> selection, QWidget* parent = nullptr);

private:
    static QWidget* deleteAction(
        QWidget* page, std::shared_ptr<app::SelectedDeviceInterfacesCubit> selection);
    static QCoro::Task<> deleteSelected(
        QPointer<QWidget> page, std::shared_ptr<app::SelectedDeviceInterfacesCubit> selection);
};

} // namespace ui

#pragma once

#include "application/light_management/device_assignment_sheet/device_assignment_sheet_state.h"
#include "domain/light_management/logical_device/logical_device_index.h"
#include "misc/listeners.h"
#include "presentation/utils/styles/app_icons.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace app {
class DeviceAssignmentSheetCubit;
}

namespace foundation {
class ServiceLocator;
}

namespace ui {

// One device position of the floor plan: the devices stored in it, each of which can be taken out, and the
// change of its planned type or its deletion, after which the sheet closes. The sheet closes by itself as
// soon as its position is no longer stored (deleted or replaced elsewhere). A failed edit leaves the sheet
// open with the error in the snack bar.
class DeviceAssignmentSheet : public QWidget
{
    Q_OBJECT
public:
    DeviceAssignmentSheet(
        foundation::ServiceLocator& registry, QString devicePositionId, QWidget* parent = nullptr);

    // Opens the sheet at the right of the context's window and returns once it has closed.
    static QCoro::Task<> open(QWidget* context, QString devicePositionId);

private:
    QWidget* actionRow(const QString& text, AppIcons icon, const QString& key, std::function<void()> onTap);
    void render(const app::DeviceAssignmentSheetState& state);
    QWidget* entryFor(const app::DeviceAssignmentSheetState& state, const domain::PhysicalDeviceValue& device,
        const domain::LogicalDeviceIndex& logicalDevices);
    void closeWhenGone();
    void closeSheet();

    static QCoro::Task<> removeDevice(QPointer<DeviceAssignmentSheet> self,
        std::shared_ptr<app::DeviceAssignmentSheetCubit> cubit, domain::PhysicalDeviceValue device);
    static QCoro::Task<> changeType(QPointer<DeviceAssignmentSheet> self);
    static QCoro::Task<> deletePosition(
        QPointer<DeviceAssignmentSheet> self, std::shared_ptr<app::DeviceAssignmentSheetCubit> cubit);

    QString m_positionId;
    std::shared_ptr<app::DeviceAssignmentSheetCubit> m_cubit;
    QWidget* m_list;
    bool m_closing = false;
    foundation::Listeners m_buildingListeners;
};

} // namespace ui

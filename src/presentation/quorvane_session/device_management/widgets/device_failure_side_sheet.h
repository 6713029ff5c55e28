#pragma once

#include "domain/light_management/physical_device/physical_device.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace app {
class DeleteDevicesCubit;
}

namespace ui {

// The failure state and DALI short address of one device, with its deletion. The deletion asks first;
// confirmed, it starts and the sheet closes without waiting for it. The controller's internal switch and
// virtual lights cannot be deleted.
class DeviceFailureSideSheet : public QWidget
{
    Q_OBJECT
public:
    DeviceFailureSideSheet(domain::PhysicalDeviceValue device,
        std::shared_ptr<app::DeleteDevicesCubit> deletion, QWidget* parent = nullptr);

    // Opens the sheet at the right of the context's window and returns once it has closed.
    static QCoro::Task<> open(QWidget* context, domain::PhysicalDeviceValue device,
        std::shared_ptr<app::DeleteDevicesCubit> deletion);

    bool canDelete() const;

private:
    QString heading() const;
    QString statusText() const;
    QWidget* informationRow(const QString& label, const QString& value, const QString& key);
    QWidget* deleteRow();
    static QCoro::Task<> askAndDelete(QPointer<DeviceFailureSideSheet> self,
        domain::PhysicalDeviceValue device, std::shared_ptr<app::DeleteDevicesCubit> deletion);

    domain::PhysicalDeviceValue m_device;
    std::shared_ptr<app::DeleteDevicesCubit> m_deletion;
};

} // namespace ui

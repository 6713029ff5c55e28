#pragma once

#include "domain/light_management/device_types/device_type.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace ui {

// Asks for the planned type of a device position, the given type preselected. A choice is written to the
// position before the chosen type is returned (a position that changes its type loses its devices); none
// when the dialog was cancelled. A failed write fails the call.
QCoro::Task<std::optional<domain::DeviceType>> showEditDevicePositionDialog(
    QWidget* context, QString devicePositionId, domain::DeviceType type);

// Asks what a new device position is for ("Intended use"), luminaire preselected; none when cancelled.
QCoro::Task<std::optional<domain::DeviceType>> showAddDevicePositionDialog(QWidget* context);

} // namespace ui

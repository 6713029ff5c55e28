#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace ui {

// Asks whether the interfaces should be taken out of use; on confirmation hands them to the interface
// management of the context's page. Ends with true when confirmed, none otherwise.
QCoro::Task<std::optional<bool>> showDeleteDeviceInterfaceDialog(
    QWidget* context, foundation::OrderedSet<domain::DeviceInterface> interfaces);

} // namespace ui

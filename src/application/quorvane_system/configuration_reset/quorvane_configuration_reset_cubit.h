#pragma once

#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class QuorvaneManagementService;
}

namespace app {

// Resets the connected controller to its factory settings once the login password was typed again. Every
// call runs the whole sequence; a wrong password sends nothing.
class QuorvaneConfigurationResetCubit : public foundation::Cubit<QuorvaneConfigurationResetState>
{
public:
    explicit QuorvaneConfigurationResetCubit(std::shared_ptr<domain::QuorvaneManagementService> service);

    QCoro::Task<> resetQuorvane(QString password);

private:
    std::shared_ptr<domain::QuorvaneManagementService> m_service;
};

} // namespace app

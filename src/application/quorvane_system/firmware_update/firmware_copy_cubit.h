#pragma once

#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <variant>

namespace domain {
class QuorvaneFirmwareUpdateAdapter;
}

namespace app {

// Puts the firmware the application carries into the documents folder, where the download and the update
// look for firmware. It has no state to show.
class FirmwareCopyCubit : public foundation::Cubit<std::monostate>
{
public:
    explicit FirmwareCopyCubit(std::shared_ptr<domain::QuorvaneFirmwareUpdateAdapter> adapter);

    QCoro::Task<> copyAssetsToDocuments();

private:
    std::shared_ptr<domain::QuorvaneFirmwareUpdateAdapter> m_adapter;
};

} // namespace app

#include "application/quorvane_system/firmware_update/firmware_copy_cubit.h"

#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"

namespace app {

FirmwareCopyCubit::FirmwareCopyCubit(std::shared_ptr<domain::QuorvaneFirmwareUpdateAdapter> adapter)
    : Cubit(std::monostate {})
    , m_adapter(std::move(adapter))
{
}

QCoro::Task<> FirmwareCopyCubit::copyAssetsToDocuments()
{
    return m_adapter->copyFirmwareAssetsToDocuments();
}

} // namespace app

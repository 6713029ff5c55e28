#pragma once

#include "domain/light_management/device_types/device_type_info_repository.h"
#include "foundation/async/async_mutex.h"
#include "infrastructure/rest_api/rest_api/i_device_type_info_rest_api.h"

#include <memory>

namespace infra {

// The controller's numbered device type infos as an observable set. Uploads run one after the other, so two
// overlapping uploads never number the same new infos twice.
class RestDeviceTypeInfoRepository : public domain::DeviceTypeInfoRepository,
                                     public std::enable_shared_from_this<RestDeviceTypeInfoRepository>
{
public:
    explicit RestDeviceTypeInfoRepository(std::shared_ptr<IDeviceTypeInfoRestApi> restApi);

    QCoro::Task<> addAll(foundation::OrderedSet<domain::DeviceTypeInfo> infos) override;
    QCoro::Task<> reload() override;
    // Device type infos are not edited one by one.
    QCoro::Task<domain::DeviceTypeInfo> applyChangedAttributes(
        domain::DeviceTypeInfo stored, domain::DeviceTypeInfo updated) override;

private:
    QCoro::Task<> upload(foundation::OrderedSet<domain::DeviceTypeInfo> infos);
    QCoro::Task<> readAll();

    std::shared_ptr<IDeviceTypeInfoRestApi> m_restApi;
    foundation::AsyncMutex m_uploads;
};

} // namespace infra

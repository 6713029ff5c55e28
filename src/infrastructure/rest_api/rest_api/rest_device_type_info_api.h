#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_type_info_rest_api.h"

namespace infra {

// Plain client of the stored device types; keeps no state.
class RestDeviceTypeInfoApi : public BaseRestApi, public IDeviceTypeInfoRestApi
{
public:
    using BaseRestApi::BaseRestApi;

    QCoro::Task<QList<dto::DeviceTypeInfoDto>> getAll() override;
    QCoro::Task<> createAll(foundation::OrderedSet<dto::DeviceTypeInfoDto> infos) override;
};

} // namespace infra

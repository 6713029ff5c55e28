/*
 * Reads and writes the stored device types as one list object on a single path. Both directions go
 * through the same list DTO, which getAll unwraps and createAll fills.
 */
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"

#include "infrastructure/light_management/device/dtos/device_type_info_list_dto.h"
#include "infrastructure/rest_api/rest_api/client_requests.h"

namespace infra {
namespace {

const QString typesPath = QStringLiteral("rest/devices/types/");

} // namespace

QCoro::Task<QList<dto::DeviceTypeInfoDto>> RestDeviceTypeInfoApi::getAll()
{
    return client_requests::field(
        get<dto::DeviceTypeInfoListDto>(typesPath, &dto::fromJson<dto::DeviceTypeInfoListDto>),
        &dto::DeviceTypeInfoListDto::types);
}

QCoro::Task<> RestDeviceTypeInfoApi::createAll(foundation::OrderedSet<dto::DeviceTypeInfoDto> infos)
{
    // The entries are wrapped because the request carries a list object; an empty set still sends
    // a request, with no types in it.
    dto::DeviceTypeInfoListDto list;
    for (const dto::DeviceTypeInfoDto& info : infos)
        list.types.append(info);
    return send(typesPath, dto::toJson(list), RequestType::post);
}

} // namespace infra

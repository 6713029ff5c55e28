#pragma once

#include "domain/light_management/device_types/device_type.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

// The controller's wire number of each device type.
template <> struct dto::EnumTable<domain::DeviceType>
{
    static constexpr std::string_view name = "DeviceType";
    static constexpr std::array entries {
        EnumEntry { domain::DeviceType::light, "light", 0 },
        EnumEntry { domain::DeviceType::basicSwitch, "basicSwitch", 1 },
        EnumEntry { domain::DeviceType::basicSensor, "basicSensor", 2 },
    };
};

namespace dto {

// One device type the controller stores: the product and size data of planned device positions, which
// refer to it by `id`.
struct DeviceTypeInfoDto
{
    qint64 id = 0;
    domain::DeviceType deviceCategory = domain::DeviceType::light;
    QString manufacturer {};
    QString model {};
    QString toc {};
    double height = 0.0;
    double width = 0.0;
    double depth = 0.0;

    static constexpr std::string_view recordName = "DeviceTypeInfoDto";
    static auto fields()
    {
        using R = DeviceTypeInfoDto;
        return std::tuple {
            required("id", &R::id),
            required("deviceCategory", &R::deviceCategory),
            required("manufacturer", &R::manufacturer),
            required("model", &R::model),
            required("toc", &R::toc),
            required("height", &R::height),
            required("width", &R::width),
            required("depth", &R::depth),
        };
    }
};

} // namespace dto

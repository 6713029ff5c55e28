#pragma once

#include "infrastructure/rest_api/dto/device_interfaces/dali_instance.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/mods/dali/interfaces": the DALI lines the controller drives.
struct DaliInterfaces
{
    qint64 daliInstancesCount = 0;
    qint64 daliInstancesFoundCount = 0;
    QList<DaliInstance> daliInstances {};
    QList<DaliInstance> daliInstancesFound {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "DaliInterfaces";
    static auto fields()
    {
        using R = DaliInterfaces;
        return std::tuple {
            required("daliInstancesCount", &R::daliInstancesCount),
            required("daliInstancesFoundCount", &R::daliInstancesFoundCount),
            defaulted("daliInstances", &R::daliInstances),
            defaulted("daliInstancesFound", &R::daliInstancesFound),
            nullable("eventSupport", &R::eventSupport),
        };
    }
};

} // namespace dto

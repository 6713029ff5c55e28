#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// Answer of a creating POST: the new object's id.
struct ResourceIdResponse
{
    QString resourceId {};

    static constexpr std::string_view recordName = "ResourceIdResponse";
    static auto fields() { return std::tuple { required("resourceId", &ResourceIdResponse::resourceId) }; }
};

} // namespace dto

#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Whether the controller saves its configuration persistently; read and written.
struct SessionDto
{
    bool persistentSaving = false;

    static constexpr std::string_view recordName = "SessionDto";
    static auto fields()
    {
        return std::tuple { required("persistentSaving", &SessionDto::persistentSaving) };
    }
};

} // namespace dto

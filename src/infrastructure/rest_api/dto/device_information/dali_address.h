#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// A DALI device's address on its line.
struct DaliAddress
{
    qint64 address = 0;
    bool is24bit = false;

    static constexpr std::string_view recordName = "DaliAddress";
    static auto fields()
    {
        using R = DaliAddress;
        return std::tuple { required("address", &R::address), required("is24bit", &R::is24bit) };
    }
};

} // namespace dto

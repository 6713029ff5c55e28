#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The newest gateway firmware for one hardware generation.
struct DaliEthernetInterfaceUpdateFirmware
{
    QString hardwareMajor {};
    QString newestVersion {};

    static constexpr std::string_view recordName = "DaliEthernetInterfaceUpdateFirmware";
    static auto fields()
    {
        using R = DaliEthernetInterfaceUpdateFirmware;
        return std::tuple {
            required("hardwareMajor", &R::hardwareMajor),
            required("newestVersion", &R::newestVersion),
        };
    }
};

} // namespace dto

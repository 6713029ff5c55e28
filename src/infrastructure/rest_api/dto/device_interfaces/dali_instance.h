#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One DALI line of the controller: its built-in line ("uart") or a gateway lane in use ("ethernet"). The
// texts are kept as the controller sends them; the device-interface side interprets them.
struct DaliInstance
{
    QString baseTechUrl {};
    QString busShortCircuit {};
    QString connectionState {};
    QString daliInstanceType {};
    QString setupInformation {};

    static constexpr std::string_view recordName = "DaliInstance";
    static auto fields()
    {
        using R = DaliInstance;
        return std::tuple {
            required("baseTechUrl", &R::baseTechUrl),
            required("busShortCircuit", &R::busShortCircuit),
            required("connectionState", &R::connectionState),
            required("daliInstanceType", &R::daliInstanceType),
            required("setupInformation", &R::setupInformation),
        };
    }
};

} // namespace dto

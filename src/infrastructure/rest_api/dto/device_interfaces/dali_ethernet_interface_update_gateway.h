#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The firmware state of one Ethernet DALI gateway ("updateSuccessfull" is the controller's spelling).
struct DaliEthernetInterfaceUpdateGateway
{
    QString hardware {};
    QString ip {};
    bool isConnected = false;
    QString name {};
    bool updatePossible = false;
    QString version {};
    bool updateSuccessfull = false;
    qint64 progress = -1;

    static constexpr std::string_view recordName = "DaliEthernetInterfaceUpdateGateway";
    static auto fields()
    {
        using R = DaliEthernetInterfaceUpdateGateway;
        return std::tuple {
            required("hardware", &R::hardware),
            required("ip", &R::ip),
            required("isConnected", &R::isConnected),
            required("name", &R::name),
            required("updatePossible", &R::updatePossible),
            required("version", &R::version),
            defaulted("updateSuccessfull", &R::updateSuccessfull),
            defaulted("progress", &R::progress),
        };
    }
};

} // namespace dto

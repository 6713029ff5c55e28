#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_meta_data.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace domain {

// Writes the acceptance report as a document.
class AcceptanceProtocolCreator
{
public:
    virtual ~AcceptanceProtocolCreator() = default;

    // The full path of the written file.
    virtual QCoro::Task<QString> createDocument(
        AcceptanceProtocolData data, AcceptanceProtocolMetaData metaData)
        = 0;
};

} // namespace domain

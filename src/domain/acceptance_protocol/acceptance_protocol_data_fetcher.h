#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_data.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// Gathers the acceptance report's data from the connected controller, with progress and cancel.
class AcceptanceProtocolDataFetcher
{
public:
    virtual ~AcceptanceProtocolDataFetcher() = default;

    // Runs one gathering; a call while one runs does nothing and completes at once. A cancelled gathering
    // completes normally without data; a failed read passes out.
    virtual QCoro::Task<> fetchData() = 0;
    // The running gathering stops at its next checkpoint.
    virtual QCoro::Task<> cancel() = 0;
    // Percent: the current value first, then each new one; 100 only at completion.
    virtual foundation::Stream<int> progress() const = 0;
    // The data of the last completed gathering; none while one runs and after a cancelled or failed one.
    virtual const std::optional<AcceptanceProtocolData>& data() const = 0;
};

} // namespace domain

#pragma once

#include "client_outcome.h"

#include "infrastructure/rest_api/rest_api/device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/eventing_rest_api.h"
#include "infrastructure/rest_api/rest_api/network_rest_api.h"
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"
#include "infrastructure/rest_api/rest_api/structure_migration_rest_api.h"
#include "infrastructure/rest_api/rest_api/structure_rest_api.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "support/controller/system_resources.h"
#include "support/controller/transport_fixture.h"

#include <functional>
#include <optional>
#include <vector>

namespace test {

struct Clients
{
    infra::SystemRestApi system;
    infra::NetworkRestApi network;
    infra::EventingRestApi eventing;
    infra::StructureMigrationRestApi migration;
    infra::StructureRestApi structure;
    infra::DeviceInterfaceRestApi deviceInterfaces;
    infra::RestDeviceTypeInfoApi deviceTypes;
};

class ClientsFixture : public TransportFixture
{
protected:
    ClientsFixture()
    {
        installSystemResources(*controller);
        installStructureResources(*controller);
        installDeviceInterfaceResources(*controller);
        logIn();
    }

    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    Clients clients { { caller, apiUtils }, { caller, apiUtils }, infra::EventingRestApi { caller },
        { caller, apiUtils }, { caller, apiUtils }, { caller, apiUtils }, { caller, apiUtils } };
};

// One operation against the simulator: what it must receive, what the operation gives or throws, and
// what the monitor publishes.
struct ExchangeCase
{
    const char* name;
    std::function<QCoro::Task<QString>(Clients&)> operation;
    // Injected instead of the simulator's own answer.
    std::optional<SimulatedReply> answer;
    QByteArray method;
    QString path;
    QByteArray body;
    // Contained in the result's text, or the exception's kind.
    QString result;
    std::vector<domain::CommunicationError> published;
    // The request is read but never answered, each of these tries.
    int silentTries = 0;
};

class ClientExchangeTest : public ClientsFixture, public ::testing::WithParamInterface<ExchangeCase>
{
};

inline SimulatedReply reply(int status, QByteArray body = {})
{
    return { status, std::move(body) };
}

inline std::string caseName(const ::testing::TestParamInfo<ExchangeCase>& info)
{
    return info.param.name;
}

} // namespace test

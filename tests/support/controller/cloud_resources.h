#pragma once

#include <QString>

#include <memory>

namespace test {

class SimulatedController;

// How the controller stands with the monitoring cloud: its cloud connection record's address, mode and
// authentication, and what it answers to a write of that record.
struct CloudPersona
{
    QString address;
    QString mode;
    bool authActive = false;
    int putStatus = 200;

    static CloudPersona unregistered();
    static CloudPersona inactive(const QString& cloudHost);
    static CloudPersona active(const QString& cloudHost);
    // Registered somewhere the application does not know.
    static CloudPersona foreign();
};

// "rest/system/cloud": the record read with "?checkConnectionState" as the persona describes it, and PUTs
// that change the members they name (another status when the persona says so leaves it unchanged). The
// persona given back is the controller's own: changing it changes the controller.
std::shared_ptr<CloudPersona> installCloudResources(
    SimulatedController& controller, const CloudPersona& persona);

} // namespace test

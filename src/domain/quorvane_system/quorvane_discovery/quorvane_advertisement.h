#pragma once

#include "domain/quorvane_system/quorvane_discovery/config_step.h"
#include "domain/quorvane_system/quorvane_discovery/mode.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// What discovery or a controller's zero-configuration data tell about a controller.
class QuorvaneAdvertisement
{
public:
    struct Fields
    {
        ConfigStep configStep = ConfigStep::unknown;
        QString hostname = QString();
        QString id = QString();
        QString ip = QString();
        Mode mode = Mode::unknown;
        QString product = QString();
        QString serialNumber = QString();
    };

    explicit QuorvaneAdvertisement(Fields fields);

    const QString& ip() const { return m_fields.ip; }
    // Saved credentials are keyed by it.
    const QString& serialNumber() const { return m_fields.serialNumber; }
    const QString& product() const { return m_fields.product; }
    const QString& id() const { return m_fields.id; }
    const QString& hostname() const { return m_fields.hostname; }
    Mode mode() const { return m_fields.mode; }
    ConfigStep configStep() const { return m_fields.configStep; }
    // The id contains a UUID.
    bool isIDApex() const { return m_isIDApex; }
    // The id contains a MAC address.
    bool isIDWifi() const { return m_isIDWifi; }

    QString toString() const;

    friend bool operator==(const QuorvaneAdvertisement& a, const QuorvaneAdvertisement& b);

private:
    Fields m_fields;
    bool m_isIDApex;
    bool m_isIDWifi;
};

size_t qHash(const QuorvaneAdvertisement& advertisement, size_t seed = 0) noexcept;

} // namespace domain

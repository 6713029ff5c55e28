#pragma once

#include <QHashFunctions>
#include <QString>

namespace domain {

// One Wi-Fi network that the controller sees; a larger signal quality is a stronger signal.
class NetworkHotspot
{
public:
    NetworkHotspot(QString name, int signalQuality);

    const QString& name() const { return m_name; }
    int signalQuality() const { return m_signalQuality; }

    QString toString() const;

    friend bool operator==(const NetworkHotspot&, const NetworkHotspot&) = default;
    friend size_t qHash(const NetworkHotspot& hotspot, size_t seed = 0)
    {
        return qHashMulti(seed, hotspot.m_name, hotspot.m_signalQuality);
    }

private:
    QString m_name;
    int m_signalQuality;
};

} // namespace domain

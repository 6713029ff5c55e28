#pragma once

#include <QHashFunctions>
#include <QString>

#include <memory>

namespace domain {

// A live input event of an observed switch or sensor, as the controller's event socket reports it.
// Events of different kinds are never equal; held as std::shared_ptr<const DomainEvent>.
class DomainEvent
{
public:
    virtual ~DomainEvent() = default;

    const QString& deviceId() const { return m_deviceId; }

    virtual bool equals(const DomainEvent& other) const = 0;
    virtual size_t hash(size_t seed = 0) const = 0;
    virtual QString toString() const = 0;

    friend bool operator==(const DomainEvent& a, const DomainEvent& b) { return a.equals(b); }

protected:
    explicit DomainEvent(QString deviceId)
        : m_deviceId(std::move(deviceId))
    {
    }

private:
    QString m_deviceId;
};

} // namespace domain

#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"

#include <QList>
#include <QString>

#include <variant>

namespace app {

// What the connection page shows about controllers on the local network.
class QuorvaneDiscoveryState
{
public:
    struct Idle
    {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    // A search runs; the controllers found so far, one per serial number, in the order found.
    struct Searching
    {
        QList<domain::QuorvaneAdvertisement> foundQuorvanes;

        friend bool operator==(const Searching&, const Searching&) = default;
    };
    struct UnsuccessfulSearch
    {
        friend bool operator==(const UnsuccessfulSearch&, const UnsuccessfulSearch&) = default;
    };
    struct Failure
    {
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Variant = std::variant<Idle, Searching, UnsuccessfulSearch, Failure>;

    QuorvaneDiscoveryState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const QuorvaneDiscoveryState&, const QuorvaneDiscoveryState&) = default;

private:
    Variant m_value;
};

} // namespace app

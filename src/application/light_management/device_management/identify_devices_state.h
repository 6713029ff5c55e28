/*
 * Values that a device identification publishes: an initial one, one for a request that was
 * carried out, and one for a failure with its error. They compare by value, so two updated states
 * are equal; nothing in them tells one request from the next.
 */
#pragma once

#include "domain/light_management/domain_error/domain_error.h"

#include <QString>

#include <variant>

namespace app {

struct IdentifyDevicesInitial
{
    QString toString() const { return QStringLiteral("IdentifyDevicesInitial()"); }
    friend bool operator==(const IdentifyDevicesInitial&, const IdentifyDevicesInitial&) = default;
};

// A start and stop request was carried out.
struct IdentifyDevicesUpdated
{
    QString toString() const { return QStringLiteral("IdentifyDevicesUpdated()"); }
    friend bool operator==(const IdentifyDevicesUpdated&, const IdentifyDevicesUpdated&) = default;
};

struct IdentifyDevicesFailure
{
    domain::DomainError error;

    QString toString() const;
    friend bool operator==(const IdentifyDevicesFailure&, const IdentifyDevicesFailure&) = default;
};

using IdentifyDevicesState
    = std::variant<IdentifyDevicesInitial, IdentifyDevicesUpdated, IdentifyDevicesFailure>;

} // namespace app

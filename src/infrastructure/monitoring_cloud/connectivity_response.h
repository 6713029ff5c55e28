#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

// The controller's monitoring-cloud connection settings and push state. Every key of these records is
// required; none has a default.
namespace dto::cloud {

// The record operations live in dto; these make them visible to argument-dependent lookup here.
using dto::operator==;
using dto::qHash;

// The strict counterpart of dto::EventSupport: "active" must be present.
struct EventSupport
{
    bool active = false;

    static constexpr std::string_view recordName = "EventSupport";
    static auto fields() { return std::tuple { required("active", &EventSupport::active) }; }
};

struct Auth
{
    bool active = false;
    QString password {};
    QString user {};

    static constexpr std::string_view recordName = "Auth";
    static auto fields()
    {
        return std::tuple {
            required("active", &Auth::active),
            required("password", &Auth::password).secret(),
            required("user", &Auth::user),
        };
    }
};

struct NetworkSettings
{
    QString address {};
    Auth auth {};
    QString lastErrorCode {};
    QString mode {};
    qint64 port = 0;
    QString protocol {};

    static constexpr std::string_view recordName = "NetworkSettings";
    static auto fields()
    {
        return std::tuple {
            required("address", &NetworkSettings::address),
            required("auth", &NetworkSettings::auth),
            required("lastErrorCode", &NetworkSettings::lastErrorCode),
            required("mode", &NetworkSettings::mode),
            required("port", &NetworkSettings::port),
            required("protocol", &NetworkSettings::protocol),
        };
    }
};

// The push interval with its bounds; unlike the light-management interval, maximum comes first.
struct Interval
{
    qint64 maximum = 0;
    qint64 minimum = 0;
    qint64 value = 0;

    static constexpr std::string_view recordName = "Interval";
    static auto fields()
    {
        return std::tuple {
            required("maximum", &Interval::maximum),
            required("minimum", &Interval::minimum),
            required("value", &Interval::value),
        };
    }
};

struct PushMode
{
    bool active = false;
    qint64 compressionLevel = 0;
    bool differenceMode = false;
    Interval interval {};
    QString lastPushSuccessTime {};
    bool lastPushSuccessful = false;

    static constexpr std::string_view recordName = "PushMode";
    static auto fields()
    {
        return std::tuple {
            required("active", &PushMode::active),
            required("compressionLevel", &PushMode::compressionLevel),
            required("differenceMode", &PushMode::differenceMode),
            required("interval", &PushMode::interval),
            required("lastPushSuccessTime", &PushMode::lastPushSuccessTime),
            required("lastPushSuccessful", &PushMode::lastPushSuccessful),
        };
    }
};

struct ConnectivityResponse
{
    EventSupport eventSupport {};
    NetworkSettings networkSettings {};
    PushMode pushMode {};

    static constexpr std::string_view recordName = "ConnectivityResponse";
    static auto fields()
    {
        return std::tuple {
            required("eventSupport", &ConnectivityResponse::eventSupport),
            required("networkSettings", &ConnectivityResponse::networkSettings),
            required("pushMode", &ConnectivityResponse::pushMode),
        };
    }
};

} // namespace dto::cloud

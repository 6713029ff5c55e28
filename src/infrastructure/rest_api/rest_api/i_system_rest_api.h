#pragma once

#include "infrastructure/rest_api/dto/ota_updates/ota_update.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/session/session_dto.h"
#include "infrastructure/rest_api/dto/system_info/location.h"
#include "infrastructure/rest_api/dto/system_info/system_information.h"
#include "infrastructure/rest_api/dto/users/user.h"
#include "infrastructure/rest_api/dto/users/user_list.h"
#include "infrastructure/rest_api/dto/zero_confs/zero_conf.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The controller's system resources under "rest" and "rest/system". Unless said otherwise an operation
// fails with DomainErrorException carrying the error of the answer's status.
class ISystemRestApi
{
public:
    virtual ~ISystemRestApi() = default;

    // Throws ConnectionErrorException: wrongPassword for 401 and 403, notFound for 408 and 522.
    virtual QCoro::Task<> login() = 0;
    virtual QCoro::Task<dto::UserList> getUserList() = 0;
    virtual QCoro::Task<dto::User> getUser(QString userName) = 0;
    virtual QCoro::Task<> createUser(QString userName, QString password) = 0;
    virtual QCoro::Task<> deleteUser(QString userName) = 0;
    // Fails like login: a refused old password is wrongPassword, an unreachable controller notFound.
    virtual QCoro::Task<> changeUserPassword(QString userName, QString oldPassword, QString newPassword) = 0;
    virtual QCoro::Task<dto::SystemInformation> getSystemInformation() = 0;
    virtual QCoro::Task<dto::ZeroConf> getZeroConf() = 0;
    virtual QCoro::Task<> putSystemTime(QString dateTime, std::optional<QString> timeZone) = 0;
    virtual QCoro::Task<QString> getHostname() = 0;
    virtual QCoro::Task<> putHostname(QString hostname) = 0;
    // A user without the right to read it gets latitude and longitude 0 without sun times.
    virtual QCoro::Task<dto::Location> getLocation() = 0;
    virtual QCoro::Task<> putLocation(dto::Json location) = 0;
    // Each try gets 8 s with `increasedTimeout`, else 3 s.
    virtual QCoro::Task<dto::OtaUpdate> getOtaUpdate(bool increasedTimeout) = 0;
    virtual QCoro::Task<> putOtaUpdate(dto::OtaUpdate update) = 0;
    virtual QCoro::Task<dto::SessionDto> getSession() = 0;
    virtual QCoro::Task<> putPersistentSaving(bool persistentSaving) = 0;
    virtual QCoro::Task<> rebootQuorvane() = 0;
    virtual QCoro::Task<> resetQuorvaneToFactorySettings() = 0;
};

} // namespace infra

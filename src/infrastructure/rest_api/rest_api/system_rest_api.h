#pragma once

#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// Plain client of the system resources; keeps no state.
class SystemRestApi : public ISystemRestApi
{
public:
    SystemRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<> login() override;
    QCoro::Task<dto::UserList> getUserList() override;
    QCoro::Task<dto::User> getUser(QString userName) override;
    QCoro::Task<> createUser(QString userName, QString password) override;
    QCoro::Task<> deleteUser(QString userName) override;
    QCoro::Task<> changeUserPassword(QString userName, QString oldPassword, QString newPassword) override;
    QCoro::Task<dto::SystemInformation> getSystemInformation() override;
    QCoro::Task<dto::ZeroConf> getZeroConf() override;
    QCoro::Task<> putSystemTime(QString dateTime, std::optional<QString> timeZone) override;
    QCoro::Task<QString> getHostname() override;
    QCoro::Task<> putHostname(QString hostname) override;
    QCoro::Task<dto::Location> getLocation() override;
    QCoro::Task<> putLocation(dto::Json location) override;
    QCoro::Task<dto::OtaUpdate> getOtaUpdate(bool increasedTimeout) override;
    QCoro::Task<> putOtaUpdate(dto::OtaUpdate update) override;
    QCoro::Task<dto::SessionDto> getSession() override;
    QCoro::Task<> putPersistentSaving(bool persistentSaving) override;
    QCoro::Task<> rebootQuorvane() override;
    QCoro::Task<> resetQuorvaneToFactorySettings() override;

private:
    QCoro::Task<> put(QString path, const dto::Json& body);

    std::shared_ptr<IRestCaller> m_restCaller;
    std::shared_ptr<ApiUtils> m_apiUtils;
};

} // namespace infra

#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"
#include "infrastructure/rest_api/rest_caller/request_options.h"
#include "infrastructure/rest_model/om_response.h"
#include "infrastructure/rest_model/request_type.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

class BackupDownload;

// The one way to the connected controller's REST interface: signed HTTPS, one request at a time.
class IRestCaller
{
public:
    virtual ~IRestCaller() = default;

    // Every HTTP status comes back in the response; 408 with "" when no try got an answer.
    virtual QCoro::Task<OmResponse> request(RequestType type, QString path, RequestOptions options = {}) = 0;

    virtual void updateConnectionParameters(const domain::QuorvaneAddress& address,
        const domain::Password& password, const domain::Username& userName)
        = 0;
    // The controller of the last updateConnectionParameters; the default controller address before it.
    virtual domain::QuorvaneAddress currentAddress() const = 0;
    // "" removes the filter.
    virtual void setMacAddressFilter(const QString& filter) = 0;
    virtual void resetClient() = 0;

    // The answer to the download of the archive at `path` (with its "?backupName=" query), whatever its
    // status, with the body still to be read; none when no answer came.
    virtual QCoro::Task<std::shared_ptr<BackupDownload>> downloadBackup(QString path) = 0;
    // Sends the archive unchanged; false on any failure.
    virtual QCoro::Task<bool> uploadBackup(QByteArray archive) = 0;
};

} // namespace infra

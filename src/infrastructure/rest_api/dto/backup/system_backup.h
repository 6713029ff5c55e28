#pragma once

#include "infrastructure/monitoring_cloud/connectivity_response.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

namespace dto {

// The backups stored on the controller: archive file names, each the backup's name + ".tar.gz".
struct SystemBackup
{
    bool backupCreationSuccess = false;
    QList<QString> backups {};
    cloud::EventSupport eventSupport {};
    QString saveLocation {};

    static constexpr std::string_view recordName = "SystemBackup";
    static auto fields()
    {
        return std::tuple {
            required("backupCreationSuccess", &SystemBackup::backupCreationSuccess),
            required("backups", &SystemBackup::backups),
            required("eventSupport", &SystemBackup::eventSupport),
            required("saveLocation", &SystemBackup::saveLocation),
        };
    }
};

} // namespace dto

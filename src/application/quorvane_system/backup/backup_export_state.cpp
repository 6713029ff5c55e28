#include "application/quorvane_system/backup/backup_export_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString plainBackupState(const char* variant)
{
    return QStringLiteral("BackupExportState.") + QLatin1String(variant) + QStringLiteral("()");
}

QString withFile(const char* variant, const domain::TemporaryDownloadFile& file)
{
    const QString fileText = foundation::TextForm(QStringLiteral("TemporaryDownloadFile"))
                                 .field(QStringLiteral("file"), file.file)
                                 .field(QStringLiteral("name"), file.name)
                                 .toString();
    return foundation::TextForm(QStringLiteral("BackupExportState.") + QLatin1String(variant))
        .field(QStringLiteral("file"), fileText)
        .toString();
}

QString variantText(const BackupExportState::Idle&)
{
    return plainBackupState("idle");
}

QString variantText(const BackupExportState::CreatingRemote&)
{
    return plainBackupState("creatingRemote");
}

QString variantText(const BackupExportState::Downloading&)
{
    return plainBackupState("downloading");
}

QString variantText(const BackupExportState::Downloaded& state)
{
    return withFile("downloaded", state.file);
}

QString variantText(const BackupExportState::Saving& state)
{
    return withFile("saving", state.file);
}

QString variantText(const BackupExportState::Successful&)
{
    return plainBackupState("successful");
}

QString variantText(const BackupExportState::CreationFailed&)
{
    return plainBackupState("creationFailed");
}

QString variantText(const BackupExportState::DownloadFailed&)
{
    return plainBackupState("downloadFailed");
}

QString variantText(const BackupExportState::SaveFailed&)
{
    return plainBackupState("saveFailed");
}

QString variantText(const BackupExportState::SaveFileCanceled&)
{
    return plainBackupState("saveFileCanceled");
}

} // namespace

BackupExportState::BackupExportState(Variant value)
    : m_value(std::move(value))
{
}

QString BackupExportState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app

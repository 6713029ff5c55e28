#include "application/quorvane_system/backup/backup_import_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const BackupImportState::Idle&)
{
    return QStringLiteral("BackupImportState.idle()");
}

QString variantText(const BackupImportState::BackupFileSelected& state)
{
    return foundation::TextForm(QStringLiteral("BackupImportState.backupFileSelected"))
        .field(QStringLiteral("backupFile"), state.backupFile)
        .toString();
}

QString variantText(const BackupImportState::BackupImporting&)
{
    return QStringLiteral("BackupImportState.backupImporting()");
}

QString variantText(const BackupImportState::BackupImportSuccess&)
{
    return QStringLiteral("BackupImportState.backupImportSuccess()");
}

QString variantText(const BackupImportState::BackupImportFailed& state)
{
    if (!state.fault)
        return QStringLiteral("BackupImportState.backupImportFailed()");
    return foundation::TextForm(QStringLiteral("BackupImportState.backupImportFailed"))
        .field(QStringLiteral("fault"), *state.fault)
        .toString();
}

} // namespace

BackupImportState::BackupImportState(Variant value)
    : m_value(std::move(value))
{
}

QString BackupImportState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app

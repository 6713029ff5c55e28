#include "application/quorvane_system/backup/backup_import_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using State = BackupImportState;

QString variantText(const State::Idle&)
{
    return QStringLiteral("BackupImportState.idle()");
}

QString variantText(const State::BackupFileSelected& state)
{
    return foundation::TextForm(QStringLiteral("BackupImportState.backupFileSelected"))
        .field(QStringLiteral("backupFile"), state.backupFile)
        .toString();
}

QString variantText(const State::BackupImporting&)
{
    return QStringLiteral("BackupImportState.backupImporting()");
}

QString variantText(const State::BackupImportSuccess&)
{
    return QStringLiteral("BackupImportState.backupImportSuccess()");
}

QString variantText(const State::BackupImportFailed&)
{
    return QStringLiteral("BackupImportState.backupImportFailed()");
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

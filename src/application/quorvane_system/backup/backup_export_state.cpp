#include "application/quorvane_system/backup/backup_export_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using State = BackupExportState;

QString plain(const char* variant)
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

QString variantText(const State::Idle&)
{
    return plain("idle");
}

QString variantText(const State::CreatingRemote&)
{
    return plain("creatingRemote");
}

QString variantText(const State::Downloading&)
{
    return plain("downloading");
}

QString variantText(const State::Downloaded& state)
{
    return withFile("downloaded", state.file);
}

QString variantText(const State::Saving& state)
{
    return withFile("saving", state.file);
}

QString variantText(const State::Successful&)
{
    return plain("successful");
}

QString variantText(const State::CreationFailed&)
{
    return plain("creationFailed");
}

QString variantText(const State::DownloadFailed&)
{
    return plain("downloadFailed");
}

QString variantText(const State::SaveFailed&)
{
    return plain("saveFailed");
}

QString variantText(const State::SaveFileCanceled&)
{
    return plain("saveFileCanceled");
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

#include "infrastructure/firmware_update/file_server/firmware_file_request_handler.h"

namespace infra {

FirmwareFileRequestHandler::FirmwareFileRequestHandler(
    DocumentsFirmwareFilesHelper files, FileServerSettings settings)
    : m_files(std::move(files))
    , m_settings(std::move(settings))
{
}

FirmwareFileRequestHandler::Answer FirmwareFileRequestHandler::answer(
    const QByteArray& method, const QHostAddress& peer, const QString& decodedPath) const
{
    if (!peer.isEqual(m_settings.controllerAddress, QHostAddress::ConvertV4MappedToIPv4))
        return { 403, {}, 0, false };
    if (method != "GET")
        return { 405, {}, 0, false };
    const QString name = fileNamed(decodedPath);
    if (name.isEmpty())
        return { 404, {}, 0, true };
    try {
        QByteArray bytes = m_files.readFile(m_settings.folder, name);
        const qint64 kilobytes = bytes.size() / 1024;
        return { 200, std::move(bytes), kilobytes, false };
    } catch (const std::exception&) {
        return { 404, {}, 0, true };
    }
}

QString FirmwareFileRequestHandler::fileNamed(const QString& decodedPath) const
{
    const QString prefix = u'/' + m_settings.token + u'/';
    if (m_settings.token.isEmpty() || !decodedPath.startsWith(prefix))
        return {};
    const QString name = decodedPath.mid(prefix.size());
    return m_settings.files.contains(name) ? name : QString();
}

} // namespace infra

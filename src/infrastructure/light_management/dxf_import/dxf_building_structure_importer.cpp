#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"

#include "infrastructure/light_management/dxf_import/archive_reader.h"
#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/worker_outcome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace infra {

namespace {

using ContextPtr = std::shared_ptr<const DxfBuildingStructureImporter::Context>;

struct ArchiveContents
{
    QByteArray bytes;
    std::vector<ArchiveEntry> entries;
};

QString extensionOf(const QString& baseName)
{
    const qsizetype dot = baseName.lastIndexOf(u'.');
    return dot < 0 ? QString() : baseName.sliced(dot + 1).toLower();
}

bool isHidden(const QString& baseName)
{
    return baseName.startsWith(u'.');
}

// Worker: parses a plan file.
domain::ImportResult parseFile(ContextPtr context, QString path, QString name, std::stop_token stop)
{
    return ImportResultBuilder::build(
        name, context->parser.parsePath(path, std::move(stop)), *context->uuidService, context->sink.get());
}

// Worker: unpacks one entry into a temporary folder of its own (so tasks never share a file, even when a
// cancelled task's worker still runs) and parses it there. The folder goes when the parse ends.
domain::ImportResult parseArchiveEntry(ContextPtr context, QByteArray archive, ArchiveFormat format,
    int index, QString name, std::stop_token stop)
{
    const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quorvane-dxf-XXXXXX")));
    if (!folder.isValid())
        throw DxfImportException(DxfImportError::temporaryFileNotWritable,
            QStringLiteral("cannot create a temporary folder: %1").arg(folder.errorString()));
    QFile plan(folder.filePath(QStringLiteral("plan.dxf")));
    if (!plan.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DxfImportException(DxfImportError::temporaryFileNotWritable,
            QStringLiteral("cannot create a temporary file: %1").arg(plan.errorString()));
    ArchiveReader(std::move(archive), format).extract(index, plan, context->limits.maxEntryBytes);
    if (!plan.flush())
        throw DxfImportException(DxfImportError::temporaryFileNotWritable,
            QStringLiteral("cannot write a temporary file: %1").arg(plan.errorString()));
    plan.close();
    return ImportResultBuilder::build(name, context->parser.parsePath(plan.fileName(), std::move(stop)),
        *context->uuidService, context->sink.get());
}

// Worker: reads the archive whole and lists its regular files.
ArchiveContents readArchive(QString path, ArchiveFormat format, ArchiveLimits limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DxfImportException(DxfImportError::fileNotReadable,
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (file.size() > limits.maxArchiveBytes)
        throw DxfImportException(DxfImportError::tooLarge,
            QStringLiteral("the archive %1 is larger than %2 bytes").arg(path).arg(limits.maxArchiveBytes));
    QByteArray bytes = file.read(limits.maxArchiveBytes + 1);
    if (bytes.size() > limits.maxArchiveBytes)
        throw DxfImportException(DxfImportError::tooLarge,
            QStringLiteral("the archive %1 is larger than %2 bytes").arg(path).arg(limits.maxArchiveBytes));
    std::vector<ArchiveEntry> entries = ArchiveReader(bytes, format).regularFiles(path, limits);
    return { std::move(bytes), std::move(entries) };
}

QCoro::Task<domain::ImportResult> runFileTask(
    ContextPtr context, QString path, QString name, std::stop_token stop)
{
    auto worker
        = runInWorker(&parseFile, std::move(context), std::move(path), std::move(name), std::move(stop));
    co_return co_await awaitWorker(std::move(worker));
}

QCoro::Task<domain::ImportResult> runArchiveEntryTask(ContextPtr context, QByteArray archive,
    ArchiveFormat format, int index, QString name, std::stop_token stop)
{
    auto worker = runInWorker(&parseArchiveEntry, std::move(context), std::move(archive), format, index,
        std::move(name), std::move(stop));
    co_return co_await awaitWorker(std::move(worker));
}

std::shared_ptr<const domain::ImportTask> fileTask(
    ContextPtr context, const QString& path, const QString& name)
{
    return std::make_shared<const domain::ImportTask>(
        domain::ImportTask { name, [context, path, name](std::stop_token stop) {
                                return runFileTask(context, path, name, std::move(stop));
                            } });
}

QCoro::Task<domain::ImportTasks> archiveTasks(ContextPtr context, QString path, ArchiveFormat format)
{
    auto worker = runInWorker(&readArchive, std::move(path), format, context->limits);
    const ArchiveContents contents = co_await awaitWorker(std::move(worker));
    domain::ImportTasks tasks;
    for (const ArchiveEntry& entry : contents.entries) {
        const QString baseName = entry.path.section(u'/', -1);
        if (isHidden(baseName) || extensionOf(baseName) != u"dxf")
            continue;
        const QByteArray bytes = contents.bytes;
        const int index = entry.index;
        const QString name = entry.path;
        tasks.push_back(std::make_shared<const domain::ImportTask>(domain::ImportTask {
            name, [context, bytes, format, index, name](std::stop_token stop) {
                return runArchiveEntryTask(context, bytes, format, index, name, std::move(stop));
            } }));
    }
    co_return tasks;
}

// `walked` marks paths listed from a folder: links among them are not followed, so a link back to a parent
// folder cannot make the walk endless. Paths the user picked are followed wherever they point.
QCoro::Task<domain::ImportTasks> identify(ContextPtr context, QStringList paths, bool walked)
{
    domain::ImportTasks tasks;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (isHidden(info.fileName()) || (walked && info.isSymLink()))
            continue;
        domain::ImportTasks found;
        if (info.isDir()) {
            QStringList entries;
            for (const QFileInfo& entry : QDir(path).entryInfoList(
                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name))
                entries.append(entry.filePath());
            found = co_await identify(context, entries, true);
        } else if (!info.exists()) {
            continue;
        } else if (const QString extension = extensionOf(info.fileName()); extension == u"dxf") {
            found.push_back(fileTask(context, path, info.fileName()));
        } else if (extension == u"zip" || extension == u"tar") {
            found = co_await archiveTasks(
                context, path, extension == u"zip" ? ArchiveFormat::zip : ArchiveFormat::tar);
        }
        tasks.insert(tasks.end(), found.begin(), found.end());
    }
    co_return tasks;
}

} // namespace

DxfBuildingStructureImporter::DxfBuildingStructureImporter(DxfParser parser,
    std::shared_ptr<const foundation::UuidService> uuidService, ArchiveLimits limits,
    std::shared_ptr<ImportResultSink> sink)
    : m_context(
        std::make_shared<const Context>(Context { parser, std::move(uuidService), limits, std::move(sink) }))
{
}

QCoro::Task<domain::ImportTasks> DxfBuildingStructureImporter::identifyImportTasksFromPaths(QStringList paths)
{
    return identify(m_context, std::move(paths), false);
}

} // namespace infra

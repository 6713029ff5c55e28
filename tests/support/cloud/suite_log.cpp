#include "support/cloud/suite_log.h"

#include "misc/logger.h"

#include <QtGlobal>

namespace test::cloud {
namespace {

QStringList& recorded()
{
    static QStringList lines;
    return lines;
}

void recordQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    recorded().append(message);
}

} // namespace

void SuiteLog::install()
{
    auto& logger = foundation::ZaVorovo::instance();
    for (const char* section :
        { "communication", "restApi", "rest_communication", "restCaller", "repository", "connection",
            "permissions", "firmware update", "firmware download", "presentation", "omSoloRestApi" })
        logger.setSectionActive(QString::fromLatin1(section), true);
    logger.setSink([](const QString& line) { recorded().append(line); });
    qInstallMessageHandler(recordQtMessage);
}

const QStringList& SuiteLog::lines()
{
    return recorded();
}

} // namespace test::cloud

#include "init/application.h"
#include "init/platform_adapters_module.h"

#include <QApplication>

#ifdef QUORVANE_WIDGET_LISTING
#include "tools/widget_listing/widget_listing_server.h"
#endif

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    // A start while the application runs hands over its links, brings the running window forward and ends.
    if (init::handOverToRunningInstance(QApplication::arguments()))
        return 0;
    init::Application application;
    application.start();
#ifdef QUORVANE_WIDGET_LISTING
    tools::WidgetListingServer::startFromEnvironment(&qtApplication);
#endif
    return QApplication::exec();
}

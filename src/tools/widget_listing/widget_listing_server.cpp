#include "tools/widget_listing/widget_listing_server.h"

#include "presentation/utils/om_widgets/om_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cstdio>

namespace tools {
namespace {

// A password field's text never leaves the process.
QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const ui::OmLabel*>(widget))
        return label->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->echoMode() == QLineEdit::Normal ? field->text() : QString();
    return {};
}

QString ancestorNames(const QWidget* widget)
{
    QStringList names;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty())
            names.prepend(parent->objectName());
    }
    return names.join(u'/');
}

// The part of the widget its ancestors up to the window do not clip (a scroll area's viewport above all), in
// screen coordinates. Siblings drawn over it are not taken off: the listing's order tells what lies on top.
QRect unclipped(const QWidget* widget)
{
    QRect part(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent && !widget->isWindow();
         parent = parent->parentWidget()) {
        part &= QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
        if (parent->isWindow())
            break;
    }
    return part;
}

void addEntry(const QWidget* widget, QJsonArray& entries)
{
    const QRect visible = unclipped(widget);
    if (visible.isEmpty())
        return;
    const QPoint topLeft = visible.topLeft();
    entries.append(QJsonObject { { QStringLiteral("class"), widget->metaObject()->className() },
        { QStringLiteral("name"), widget->objectName() }, { QStringLiteral("path"), ancestorNames(widget) },
        { QStringLiteral("text"), shownText(widget) }, { QStringLiteral("x"), topLeft.x() },
        { QStringLiteral("y"), topLeft.y() }, { QStringLiteral("w"), visible.width() },
        { QStringLiteral("h"), visible.height() }, { QStringLiteral("enabled"), widget->isEnabled() },
        { QStringLiteral("focus"), widget->hasFocus() } });
}

QByteArray listing()
{
    QJsonArray entries;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window with a parent (a dialog) is listed among its parent's children.
        if (!window->isVisible() || window->parentWidget())
            continue;
        addEntry(window, entries);
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible())
                addEntry(widget, entries);
        }
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

} // namespace

void WidgetListingServer::startFromEnvironment(QObject* owner)
{
    const QString path = qEnvironmentVariable("QUORVANE_WIDGET_LISTING");
    if (!path.isEmpty())
        new WidgetListingServer(path, owner);
}

WidgetListingServer::WidgetListingServer(const QString& path, QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!m_server->listen(path))
        std::fprintf(stderr, "the widget listing cannot listen: %s\n", qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &WidgetListingServer::answerNext);
}

void WidgetListingServer::answerNext()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(listing());
        socket->disconnectFromServer();
    }
}

} // namespace tools

#pragma once

#include <QStringList>
#include <QtGlobal>

namespace test {

// Collects Qt's painting warnings ("QPainter::begin: A paint device can only be painted by one painter at a
// time", "...: Painter not active") while it lives; every message still reaches the handler before it.
class PaintWarnings
{
public:
    PaintWarnings()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&PaintWarnings::handle);
    }
    ~PaintWarnings() { qInstallMessageHandler(previous()); }
    PaintWarnings(const PaintWarnings&) = delete;
    PaintWarnings& operator=(const PaintWarnings&) = delete;

    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("Painter")))
            lines() << message;
        if (previous())
            previous()(type, context, message);
    }
};

} // namespace test

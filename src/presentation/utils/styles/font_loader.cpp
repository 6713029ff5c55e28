#include "presentation/utils/styles/font_loader.h"

#include "misc/logger.h"
#include "presentation/utils/styles/text_style.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace ui {

QString addInterFaces()
{
    // The faces inter_faces.cmake compiles in; the interface and the acceptance report take them from here,
    // so neither depends on the system's font package.
    static const QString family = [] {
        QString added;
        for (const char* face : { "Inter-Regular", "Inter-Medium", "Inter-SemiBold" }) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(":/assets/fonts/%1.otf").arg(QLatin1String(face)));
            if (id < 0)
                return QString();
            added = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return added;
    }();
    return family;
}

bool loadInterFont()
{
    addInterFaces();
    const QString family = QString::fromLatin1(interFamily);
    if (!QFontDatabase::families().contains(family)) {
        foundation::log(QStringLiteral("Font Inter not found"), foundation::LogLevel::warning,
            QStringLiteral("presentation"));
        return false;
    }
    QGuiApplication::setFont(TextStyle { 400, 14, {}, 1.0 }.font());
    return true;
}

} // namespace ui

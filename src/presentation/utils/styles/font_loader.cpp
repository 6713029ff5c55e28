#include "presentation/utils/styles/font_loader.h"

#include "misc/logger.h"
#include "presentation/utils/styles/text_style.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace ui {

bool loadInterFont()
{
    const QString folder = QStringLiteral("/usr/share/fonts/opentype/inter/");
    for (const char* file : { "Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf" }) {
        const QString path = folder + QString::fromLatin1(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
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

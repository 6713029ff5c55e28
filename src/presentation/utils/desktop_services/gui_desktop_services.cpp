#include "presentation/utils/desktop_services/gui_desktop_services.h"

#include <QDesktopServices>

namespace ui {

bool GuiDesktopServices::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace ui

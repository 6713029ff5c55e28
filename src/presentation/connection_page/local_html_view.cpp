#include "presentation/connection_page/local_html_view.h"

namespace ui {

LocalHtmlView::LocalHtmlView(std::function<void(const QUrl&)> openLink, QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("LocalHtmlView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this,
        [openLink = std::move(openLink)](const QUrl& link) { openLink(link); });
}

QVariant LocalHtmlView::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != QStringLiteral("qrc"))
        return {};
    return QTextBrowser::loadResource(type, name);
}

} // namespace ui

#include "presentation/connection_page/local_html_view.h"

#include "presentation/utils/styles/text_style.h"

namespace ui {

LocalHtmlView::LocalHtmlView(std::function<void(const QUrl&)> openLink, QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("LocalHtmlView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    // The pages read in the kit's body text; their own markup may still set sizes and weights.
    TextStyle body;
    body.size = 16;
    document()->setDefaultFont(body.font());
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

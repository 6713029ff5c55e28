#pragma once

#include <QTextBrowser>

#include <functional>

namespace ui {

// Shows an HTML page of the application's own: nothing is loaded from outside its resources, and a link
// goes to `openLink` (the external browser) instead of replacing the page.
class LocalHtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LocalHtmlView(std::function<void(const QUrl&)> openLink, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace ui

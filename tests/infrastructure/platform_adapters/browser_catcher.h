#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace test {

// Receives what QDesktopServices would hand to the browser.
class BrowserCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace test

#include "presentation/connection_page/local_html_view.h"

#include <QDirIterator>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The first changelog page among the application's resources.
QUrl shippedPage()
{
    QDirIterator pages(QStringLiteral(":/assets/changelog"), { QStringLiteral("*.html") }, QDir::Files,
        QDirIterator::Subdirectories);
    return pages.hasNext() ? QUrl(QStringLiteral("qrc") + pages.next()) : QUrl();
}

// A page of our own reads only our own resources: nothing from the network or the file system, even when
// its markup asks for it.
TEST(LocalHtmlView, LoadsOnlyTheApplicationsOwnResources)
{
    ui::LocalHtmlView view([](const QUrl&) {});
    const QUrl own = shippedPage();
    ASSERT_TRUE(own.isValid()) << "no changelog page among the resources";
    EXPECT_TRUE(view.loadResource(QTextDocument::HtmlResource, own).isValid()) << own.toString();
    for (const char* outside : { "https://example.invalid/tracker.png", "http://192.0.2.1/a.png",
             "file:///etc/passwd", "ftp://example.invalid/a.css" }) {
        EXPECT_FALSE(
            view.loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(outside))).isValid())
            << outside;
    }
}

// Following a link as the user does (to it with Tab, Enter) hands it to the opener; the page stays.
TEST(LocalHtmlView, ALinkGoesToItsOpenerAndThePageStays)
{
    QList<QUrl> opened;
    ui::LocalHtmlView view([&opened](const QUrl& link) { opened.append(link); });
    view.setHtml(QStringLiteral("<p>Read the <a href=\"https://www.quorvane.invalid/news\">news</a>.</p>"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    const QString before = view.toPlainText();
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(opened, QList<QUrl>({ QUrl(QStringLiteral("https://www.quorvane.invalid/news")) }));
    EXPECT_EQ(view.toPlainText(), before);
}

} // namespace

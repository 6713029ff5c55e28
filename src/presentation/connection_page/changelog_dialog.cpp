#include "presentation/connection_page/changelog_dialog.h"

#include "application/changelog/changelog_cubit.h"
#include "domain/platform/web_browser_adapter.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/local_html_view.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ui {
namespace {

OmDialogFrame frame()
{
    OmDialogFrame frame = OmDialogFrame::titled(ContextExtensions::l10n().changelog_dialog_title());
    frame.showCloseButton = true;
    frame.scrollable = false;
    return frame;
}

} // namespace

ChangelogDialog::ChangelogDialog(std::shared_ptr<app::ChangelogCubit> cubit,
    std::shared_ptr<domain::WebBrowserAdapter> browser, QWidget* parent)
    : OmBaseDialog(frame(), body(new QStackedWidget), parent)
    , m_cubit(std::move(cubit))
    , m_browser(std::move(browser))
    , m_pages(findChild<QStackedWidget*>(QStringLiteral("ChangelogPages")))
{
    if (m_cubit->state().isInitial())
        foundation::fireAndForget(m_cubit->load(), QStringLiteral("changelog"));
    render(m_cubit->state());
    new detail::WatchingSubscription(
        *this, m_cubit->stream().listen([this](const app::ChangelogState& state) { render(state); }));
}

QWidget* ChangelogDialog::body(QStackedWidget* pages)
{
    pages->setObjectName(QStringLiteral("ChangelogPages"));
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(VSpace::lg());
    column->addWidget(pages, 1);
    return box;
}

QCoro::Task<> ChangelogDialog::show(
    QPointer<QWidget> context, std::shared_ptr<domain::WebBrowserAdapter> browser)
{
    if (!context)
        co_return;
    auto cubit = HolderProvider::read<app::ChangelogCubit>(*context);
    std::function<QWidget*()> builder = [cubit, browser] { return new ChangelogDialog(cubit, browser); };
    auto showing = showOmDialog<bool>(
        context, std::move(builder), OmDialogOptions { true, QStringLiteral("ChangelogDialog"), false });
    co_await std::move(showing);
}

// No entries, or none yet: the pages stay an empty box.
void ChangelogDialog::render(const app::ChangelogState& state)
{
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    const auto& changelogs = state.changelogs();
    if (!changelogs)
        return;
    for (const domain::Changelog& changelog : *changelogs) {
        auto* view = new LocalHtmlView([browser = m_browser](const QUrl& link) {
            if (link.scheme() == QStringLiteral("https"))
                browser->openWebPage(link.toString(QUrl::FullyEncoded));
        });
        view->setObjectName(QStringLiteral("ChangelogPage"));
        view->setSource(QUrl(QStringLiteral("qrc:/") + changelog.asset), QTextDocument::HtmlResource);
        m_pages->addWidget(view);
    }
    m_pages->setCurrentIndex(0);
}

void ChangelogDialog::turn(int step)
{
    const int target = m_pages->currentIndex() + step;
    if (target >= 0 && target < m_pages->count())
        m_pages->setCurrentIndex(target);
}

void ChangelogDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right)
        turn(1);
    else if (event->key() == Qt::Key_Left)
        turn(-1);
    else
        OmBaseDialog::keyPressEvent(event);
}

void ChangelogDialog::wheelEvent(QWheelEvent* event)
{
    const int sideways = event->angleDelta().x();
    if (sideways == 0) {
        OmBaseDialog::wheelEvent(event);
        return;
    }
    turn(sideways < 0 ? 1 : -1);
}

} // namespace ui

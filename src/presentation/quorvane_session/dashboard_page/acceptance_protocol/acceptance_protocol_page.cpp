/*
 * Collects the reference, the two names and a comment for an acceptance report, then has the
 * report written in a dialog and shares it. The constructor sets up the scaffold around an empty
 * form, which buildForm() fills a timer turn after the first show. Edits go through refresh(),
 * which makes the create button pressable once the required fields have text. createPdf() checks
 * the fields again and starts writeAndShare(), a coroutine that opens the dialog, waits for its
 * result and may outlive the page.
 */
#include "presentation/quorvane_session/dashboard_page/acceptance_protocol/acceptance_protocol_page.h"

#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/acceptance_protocol/acceptance_protocol_dialog.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace ui {
namespace {

// Inclusive limit: at a width of 750 the two name fields stand side by side, at 749 one below the
// other.
constexpr double sideBySideWidth = 750;
constexpr int commentLines = 5;
// The form comes a timer turn after the page first shows: with the page's push and first paint it made one
// long turn.
constexpr std::chrono::milliseconds formPause(1);
// The progress dialog is built in the tap's turn and opens a timer turn later: its build, its opening and the
// window's picture under the dimmed barrier made one long turn.
constexpr std::chrono::milliseconds dialogPause(1);

} // namespace

AcceptanceProtocolPage::AcceptanceProtocolPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_cubit(registry.get<app::AcceptanceProtocolCubit>())
{
    HolderProvider::provide(*this, m_cubit);
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("AcceptanceProtocolContainer");
    // appBar() is declared as returning a QWidget but creates an OmAppBar, and the cast relies on
    // that.
    options.appBar = static_cast<OmAppBar*>(appBar());
    // Has no layout and no fields until buildForm() runs, so code that can run earlier must allow
    // for the fields being absent.
    m_form = new QWidget;
    options.body = new OmPlainScrollArea(m_form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
}

QWidget* AcceptanceProtocolPage::appBar()
{
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] {
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    options.title = ContextExtensions::l10n().simple_text_constant_acceptance_protocol();
    auto* bar = new OmAppBar(std::move(options));
    bar->setObjectName(QStringLiteral("AcceptanceProtocolAppBar"));
    return bar;
}

OmTextInputFormField* AcceptanceProtocolPage::requiredField(const QString& label, const QString& key)
{
    auto* field = new OmTextInputFormField(label);
    field->setObjectName(key);
    // The error is set on editing, so a fresh form shows no messages. refresh() reads the required
    // fields and m_create, which buildForm() has created by the time the user can type.
    field->setOnChanged([this, field](const QString& text) {
        field->setErrorText(text.isEmpty()
                ? std::optional<QString>(ContextExtensions::l10n().simple_text_constant_required_field())
                : std::nullopt);
        refresh();
    });
    return field;
}

void AcceptanceProtocolPage::buildForm()
{
    const auto& texts = ContextExtensions::l10n();
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    const int gap = static_cast<int>(Insets::lg());
    column->setSpacing(gap);
    m_reference = requiredField(texts.acceptance_protocol_page_reference_number(),
        QStringLiteral("AcceptanceProtocolReferenceNumber"));
    m_engineer = requiredField(
        texts.acceptance_protocol_page_name_engineer(), QStringLiteral("AcceptanceProtocolEngineerName"));
    m_accepter = requiredField(
        texts.acceptance_protocol_page_name_accepter(), QStringLiteral("AcceptanceProtocolAccepterName"));
    m_comment
        = new OmTextInputFormField(texts.acceptance_protocol_page_comment(), std::nullopt, commentLines);
    m_comment->setObjectName(QStringLiteral("AcceptanceProtocolComment"));
    // Submitting a field leads on to the next: reference, engineer, accepter, comment.
    m_reference->setOnFieldSubmitted([this](const QString&) { m_engineer->setFocus(); });
    m_engineer->setOnFieldSubmitted([this](const QString&) { m_accepter->setFocus(); });
    m_accepter->setOnFieldSubmitted([this](const QString&) { m_comment->setFocus(); });
    column->addWidget(m_reference);
    // Left empty here: arrangeNames() places the two name fields, and it takes a non-null m_names
    // as the sign that the form exists.
    m_names = new QGridLayout;
    m_names->setContentsMargins(0, 0, 0, 0);
    m_names->setSpacing(gap);
    column->addLayout(m_names);
    column->addWidget(m_comment);
    m_create = new OmTonalButton(texts.acceptance_protocol_page_generate_button());
    m_create->setObjectName(QStringLiteral("AcceptanceProtocolCreateButton"));
    column->addWidget(m_create, 0, Qt::AlignRight);
    column->addStretch(1);
    // Both calls come last, since they use the grid, the fields and the button created above.
    arrangeNames();
    refresh();
}

void AcceptanceProtocolPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_formScheduled, true))
        QTimer::singleShot(formPause, Qt::PreciseTimer, this, &AcceptanceProtocolPage::buildForm);
    // Does nothing on the first show, as the form is still to come and buildForm() makes this call
    // itself. On later shows it takes in a width that changed meanwhile.
    arrangeNames();
}

void AcceptanceProtocolPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeNames();
}

void AcceptanceProtocolPage::arrangeNames()
{
    if (!m_names)
        return;
    const bool sideBySide = OmResponsive::getScreenWidth(this) >= sideBySideWidth;
    // Runs with each resize, so it stops here unless the width has crossed the limit.
    if (m_sideBySide == sideBySide)
        return;
    m_sideBySide = sideBySide;
    // On the first call the fields are not in the grid yet and removing them has no effect. Side
    // by side the accepter goes to row 0, column 1, otherwise to row 1, column 0; column 1 then
    // gets its stretch back to 0, so that it claims no width while empty.
    m_names->removeWidget(m_engineer);
    m_names->removeWidget(m_accepter);
    m_names->addWidget(m_engineer, 0, 0);
    m_names->addWidget(m_accepter, sideBySide ? 0 : 1, sideBySide ? 1 : 0);
    m_names->setColumnStretch(1, sideBySide ? 1 : 0);
}

void AcceptanceProtocolPage::refresh()
{
    // The comment is optional and is left out here, as in createPdf().
    const bool complete
        = !m_reference->text().isEmpty() && !m_engineer->text().isEmpty() && !m_accepter->text().isEmpty();
    // Pressing runs createPdf, which refreshes: the running callback is not replaced by an equal one.
    if (m_create->isPressable() != complete)
        m_create->setOnPressed(complete ? OmButton::Callback([this] { createPdf(); }) : OmButton::Callback());
}

void AcceptanceProtocolPage::createPdf()
{
    bool complete = true;
    // Goes through the whole list instead of stopping at the first gap, so that the required
    // fields left empty are marked together. The comment loses its focus like the others but is
    // not checked.
    for (OmTextInputFormField* field : { m_reference, m_engineer, m_accepter, m_comment }) {
        field->editor()->clearFocus();
        if (field == m_comment)
            continue;
        const bool empty = field->text().isEmpty();
        field->setErrorText(empty
                ? std::optional<QString>(ContextExtensions::l10n().simple_text_constant_required_field())
                : std::nullopt);
        complete = complete && !empty;
    }
    // The flag is set only if the form is complete, because || skips the exchange() otherwise:
    // with an empty engineer name the press ends here and the next one can still go through. While
    // a dialog is waiting to open, a second press is dropped.
    if (!complete || std::exchange(m_dialogPending, true))
        return;
    foundation::fireAndForget(writeAndShare(QPointer(this)), QStringLiteral("acceptance report"));
}

QCoro::Task<> AcceptanceProtocolPage::writeAndShare(QPointer<AcceptanceProtocolPage> page)
{
    // The coroutine works through the page parameter, which reads null once the page is destroyed,
    // and keeps its own share of the cubit across the waits.
    const auto cubit = page->m_cubit;
    // Read before the first wait, so the report gets the texts as they were when the button was
    // pressed.
    const domain::AcceptanceProtocolMetaData texts { page->m_reference->text(), page->m_engineer->text(),
        page->m_accepter->text(), page->m_comment->text() };
    // Must come before the dialog is built: its constructor draws the cubit's current state, which
    // could still be that of an earlier report.
    cubit->resetState();
    // A hidden child of the page until it opens: a page closed meanwhile takes it along, before its run
    // started.
    const QPointer<QWidget> dialog = new AcceptanceProtocolDialog(texts, cubit, page);
    co_await foundation::delay(dialogPause);
    if (!page)
        co_return;
    // The early return above can leave the flag set, since the page it belongs to is gone by then.
    page->m_dialogPending = false;
    // Hands over the dialog built above instead of creating one. The QPointer gives null, not a
    // stale address, if the dialog has been destroyed.
    std::function<QWidget*()> build = [dialog] { return dialog.data(); };
    auto showing = showOmDialog<bool>(page, std::move(build),
        { .barrierDismissible = false, .logLabel = QString(), .showLoaderOverlay = false });
    const std::optional<bool> shared = co_await std::move(showing);
    // Ends without sharing if the dialog closed without a value, as Cancel does, or with false.
    // The page is checked again because it may have gone during the wait, and the next step needs
    // its comment field.
    if (!shared || !*shared || !page)
        co_return;
    // The comment field's rectangle in screen coordinates: a field of 700 by 140 whose corner lies
    // at (24, 600) on the screen gives a QRect at (24, 600) of that size.
    const QRect origin(page->m_comment->mapToGlobal(QPoint(0, 0)), page->m_comment->size());
    co_await cubit->share(origin);
}

} // namespace ui

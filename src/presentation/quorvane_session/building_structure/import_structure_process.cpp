/*
 * Turns the states of the file import cubit into dialogs. startImport() asks the cubit for files,
 * and from then on each state arrives over its stream in handle(), which closes the waiting dialog
 * and opens whatever the state calls for. The answers given in the dialogs go back to the cubit as
 * import or cancel. A success ends in m_onResult, directly or after the warnings. Dialog callbacks
 * can run after the method that opened them has returned, so they hold the cubit, copies or a
 * guarded pointer.
 */
#include "presentation/quorvane_session/building_structure/import_structure_process.h"

#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/permission_listener.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/om_theme.h"

#include <QVBoxLayout>

namespace ui {
namespace {

// Only the waiting dialog passes false for barrierDismissible, so that a click beside it does not
// close it while the cubit goes on working.
OmDialogOptions withoutOverlay(const QString& label, bool barrierDismissible = true)
{
    return OmDialogOptions { barrierDismissible, label, false };
}

OmLabel* warningLine(const QString& text, int weight, double size, const QString& objectName)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // The style is worked out from the theme handed in, so only weight and size are fixed here.
    // Both are captured by value because the function is kept beyond this call.
    label->setStylePick([weight, size](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText);
        style.weight = weight;
        style.size = size;
        return style;
    });
    return label;
}

// A task that is done at once, for callbacks that must return a task but do their work
// synchronously.
QCoro::Task<> finished()
{
    co_return;
}

} // namespace

ImportStructureProcess::ImportStructureProcess(std::shared_ptr<app::BuildingStructureFileImportCubit> cubit,
    OnResult onResult, Builder builder, QWidget* parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_onResult(std::move(onResult))
{
    setObjectName(QStringLiteral("ImportStructureProcess"));
    // Provided before builder() runs, so the cubit is already in place for the page below.
    HolderProvider::provide(*this, m_cubit);
    const auto& texts = ContextExtensions::l10n(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page has to end up below this widget, since ImportStructureNotification::dispatch()
    // finds the process by climbing parent widgets.
    layout->addWidget(new PermissionListener(domain::Rationales::storage,
        texts.structure_overview_import_dialog_permission_rationale_title(),
        texts.structure_overview_import_dialog_permission_rationale(), builder(), this));
    // The callback holds a plain this, so the subscription is a member and lives no longer than
    // the widget. Being declared last, it is destroyed before the other members that handle()
    // uses.
    m_states = m_cubit->stream().listen(
        [this](const app::BuildingStructureFileImportState& state) { handle(state); });
}

// The permission listener finds its holder through the window, so it starts listening once shown there.
void ImportStructureProcess::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps the listener from
    // being started twice.
    if (m_listening)
        return;
    m_listening = true;
    findChild<PermissionListener*>()->listen();
}

void ImportStructureProcess::startImport()
{
    // Nothing waits for the pick here: its outcome comes back through the state stream.
    foundation::fireAndForget(m_cubit->pickFiles(), QStringLiteral("light plan pick"));
}

// The waiting dialog is closed before any other opens, so going from Loading to Reading replaces
// one dialog instead of stacking two. States without a branch of their own end in the general
// error, so a new state needs its branch before the last else.
void ImportStructureProcess::handle(const app::BuildingStructureFileImportState& state)
{
    if (state.is<app::BuildingStructureFileImportState::Initial>()) {
        closeWaiting();
        return;
    }
    closeWaiting();
    const auto& texts = ContextExtensions::l10n(this);
    if (state.is<app::BuildingStructureFileImportState::Loading>())
        showWaiting(texts.structure_import_loading_files());
    else if (state.is<app::BuildingStructureFileImportState::Reading>())
        showWaiting(texts.structure_import_reading_file());
    else if (const auto* choice = state.as<app::BuildingStructureFileImportState::Choice>())
        showChoice(choice->tasks);
    else if (const auto* success = state.as<app::BuildingStructureFileImportState::Success>())
        showWarningsThenResult(*success);
    else if (state.is<app::BuildingStructureFileImportState::NoFilesFound>())
        showFailure(texts.structure_import_no_files_found());
    else if (state.is<app::BuildingStructureFileImportState::FileNotReadable>())
        showFailure(texts.structure_import_file_not_readable());
    else
        showFailure(texts.structure_import_general_error());
}

// Its button gives up the search or the read.
void ImportStructureProcess::showWaiting(const QString& text)
{
    QPointer self(this);
    // m_waiting is set inside the builder because the dialog exists only once that has run. The
    // guarded pointer covers the case that this widget is gone by then.
    std::function<QWidget*()> builder = [self, text] {
        auto* dialog = new OmProgressDialog(text, text, std::nullopt, OmButtonData<bool> {});
        if (self)
            self->m_waiting = dialog;
        return dialog;
    };
    OmDialogCallbacks<bool> callbacks;
    callbacks.onConfirm = [cubit = m_cubit] { return cubit->cancel(); };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder),
                                  withoutOverlay(QStringLiteral("waiting"), false), std::move(callbacks)),
        QStringLiteral("waiting dialog"));
}

// Only the waiting dialog this flow opened.
void ImportStructureProcess::closeWaiting()
{
    // m_waiting is a QPointer, so it is also null when the dialog has already been deleted, for
    // instance after its button was used.
    if (!m_waiting)
        return;
    OmOverlayLayer::closeRouteHolding(m_waiting);
    // Cleared at once, so that the next state does not try to close the same dialog again.
    m_waiting = nullptr;
}

// Each option carries the position of its task as its value, and the answer is turned back into a
// task by that position. The order of options and tasks must therefore stay the same.
void ImportStructureProcess::showChoice(const domain::ImportTasks& tasks)
{
    QList<OmSelectionOption> options;
    for (int index = 0; index < static_cast<int>(tasks.size()); ++index)
        options.append(OmSelectionOption::of(tasks[index]->name, index));
    const QString title = ContextExtensions::l10n(this).simple_text_constant_select_file();
    std::function<QWidget*()> builder = [title, options] {
        return new OmSelectionDialog(
            title, std::nullopt, options, OmButtonData<QVariant> { std::nullopt, QVariant(0) });
    };
    OmDialogCallbacks<QVariant> callbacks;
    // Holds its own copy of the tasks, because the answer comes after the state they were read
    // from may have been replaced.
    callbacks.onResult = [cubit = m_cubit, tasks](QVariant chosen) -> QCoro::Task<> {
        const int index = chosen.toInt();
        // With three tasks, 0 to 2 import the task at that position, while -1 or 3 cancels.
        if (index >= 0 && index < static_cast<int>(tasks.size()))
            return cubit->import(tasks[index]);
        return cubit->cancel();
    };
    foundation::fireAndForget(showOmDialog<QVariant>(this, std::move(builder),
                                  withoutOverlay(QStringLiteral("selection")), std::move(callbacks)),
        QStringLiteral("light plan choice"));
}

void ImportStructureProcess::showFailure(const QString& text)
{
    const QString title = ContextExtensions::l10n(this).simple_text_constant_warning();
    // No callbacks are passed: closing this dialog tells the cubit nothing.
    std::function<QWidget*()> builder
        = [title, text] { return new OmAlertDialog(title, text, {}, std::nullopt, AppIcons::warning); };
    foundation::fireAndForget(
        showOmDialog<bool>(this, std::move(builder), withoutOverlay(QStringLiteral("failure"))),
        QStringLiteral("import failure"));
}

// Makes one item for each warning, all with the same two texts. The list has no parent yet and is
// handed to the alert dialog.
QWidget* ImportStructureProcess::warningList(const app::BuildingStructureFileImportState::Success& success)
{
    const auto& texts = ContextExtensions::l10n();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const app::ImportWarning warning : success.warnings) {
        // One kind of warning exists: a plan without rooms.
        Q_UNUSED(warning);
        auto* item = new QWidget;
        // Numbering makes the names distinct: two warnings give warningItem_0 and warningItem_1.
        item->setObjectName(QStringLiteral("warningItem_") + QString::number(index++));
        auto* lines = new QVBoxLayout(item);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        lines->addWidget(warningLine(
            texts.structure_import_warning_no_rooms_title(), 600, 16, QStringLiteral("warningItemTitle")));
        lines->addWidget(VSpace::sm());
        lines->addWidget(warningLine(texts.structure_import_warning_no_rooms_subtitle(), 400, 14,
            QStringLiteral("warningItemSubtitle")));
        column->addWidget(item);
    }
    return list;
}

// The result goes on only while this flow is still shown, after the warnings were read.
void ImportStructureProcess::showWarningsThenResult(
    const app::BuildingStructureFileImportState::Success& success)
{
    const QPointer<ImportStructureProcess> self(this);
    // Result and building are copied, since delivery may wait for the dialog and outlast the
    // state. isVisible() is also false while a parent is hidden, and the result is then dropped.
    auto deliver = [self, result = success.result, building = success.building] {
        if (self && self->isVisible())
            self->m_onResult(self, result, building);
    };
    // Without warnings the result is delivered right here, still within handle().
    if (success.warnings.isEmpty()) {
        deliver();
        return;
    }
    const auto& texts = ContextExtensions::l10n(this);
    std::function<QWidget*()> builder = [title = texts.simple_text_constant_warning(),
                                            text = texts.structure_import_warning_subtitle(), success] {
        return new OmAlertDialog(title, text, {}, std::nullopt, AppIcons::warning, warningList(success));
    };
    OmDialogCallbacks<bool> callbacks;
    // The warnings inform and do not veto: cancelling the dialog delivers the result just as
    // confirming does.
    const auto afterwards = [deliver] {
        deliver();
        return finished();
    };
    callbacks.onConfirm = afterwards;
    callbacks.onCancel = afterwards;
    callbacks.onResult = [afterwards](bool) { return afterwards(); };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(builder),
                                  withoutOverlay(QStringLiteral("warnings")), std::move(callbacks)),
        QStringLiteral("import warnings"));
}

} // namespace ui

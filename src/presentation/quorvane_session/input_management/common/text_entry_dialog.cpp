/*
 * Runs a dialog that edits one text and hands it to a supplied writer. Each change passes through
 * the checker, which sets the error text and decides whether saving is allowed; the button and the
 * field's submit both lead to the same save. The write runs as a coroutine that locks the dialog
 * meanwhile, then closes it, shows the failure or leaves it open.
 */
#include "presentation/quorvane_session/input_management/common/text_entry_dialog.h"

#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

// The base class receives the finished body first, and the members then find their widgets in it
// by type or object name. Renaming an object in body() would leave the matching pointer null.
TextEntryDialog::TextEntryDialog(OmDialogFrame frame, const QString& label, const QString& text,
    Checker checker, Writer writer, QWidget* parent)
    : OmBaseDialog(std::move(frame), body(label), parent)
    , m_checker(std::move(checker))
    , m_writer(std::move(writer))
    , m_field(content()->findChild<OmTextInputField*>())
    , m_failure(content()->findChild<OmLabel*>(QStringLiteral("TextEntryFailure")))
    , m_save(content()->findChild<OmTonalButton*>(QStringLiteral("SaveButton")))
{
    // Set before the change handler is connected, so the initial text does not reach the checker.
    m_field->setText(text);
    m_field->lineEdit()->selectAll();
    m_field->setOnChanged([this](const QString& changedText) { changed(changedText); });
    m_field->setOnSubmitted([this](const QString&) { save(); });
    m_save->setOnPressed([this] { save(); });
    m_save->setEnabled(false);
}

// Static because it runs while the base class is still being constructed, when no member may be
// used.
QWidget* TextEntryDialog::body(const QString& label)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* field = new OmTextInputField;
    field->setObjectName(QStringLiteral("TextEntryField"));
    field->setHintText(label);
    column->addWidget(field);
    auto* failure = new OmLabel(QString(), OmTextExtension::smallText);
    failure->setObjectName(QStringLiteral("TextEntryFailure"));
    failure->setWordWrap(true);
    failure->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    failure->hide();
    column->addWidget(failure);
    column->addWidget(new VSpace(8));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* save = new OmTonalButton(ContextExtensions::l10n().simple_text_constant_save());
    save->setObjectName(QStringLiteral("SaveButton"));
    row->addWidget(save);
    column->addLayout(row);
    return box;
}

void TextEntryDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    m_field->lineEdit()->setFocus(Qt::PopupFocusReason);
}

// An earlier write failure is hidden as soon as the text changes, since it concerned the old text.
void TextEntryDialog::changed(const QString& text)
{
    m_failure->hide();
    const Check check = m_checker(text);
    m_acceptable = check.acceptable;
    m_field->setErrorText(check.message);
    m_save->setEnabled(m_acceptable);
}

void TextEntryDialog::save()
{
    // Submitting from the field does not pass through the button, so its disabled state is not
    // enough: this also stops a second write and an unaccepted text.
    if (m_busy || !m_acceptable)
        return;
    foundation::fireAndForget(write(QPointer(this), m_field->text()), QStringLiteral("writing a text"));
}

// Static with a guarded pointer, because the dialog can be destroyed while the write is pending;
// after the await, self is checked before any use.
QCoro::Task<> TextEntryDialog::write(QPointer<TextEntryDialog> self, QString text)
{
    self->setBusy(true);
    auto writing = self->m_writer(std::move(text));
    WriteEnd end;
    try {
        end = co_await std::move(writing);
    } catch (...) {
        // An exception from the awaited write is handled like a failure the writer returns.
        end.failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->setBusy(false);
    // With neither a failure nor a finish, the dialog stays open and can be saved again.
    if (end.failure)
        self->failed(end.failure);
    else if (end.finished)
        OmBaseDialog::close(self);
}

void TextEntryDialog::failed(const std::exception_ptr& failure)
{
    const FailureContent content = FailureContent::of(failure, ContextExtensions::l10n(this));
    m_failure->setText(content.title + u'\n' + content.message);
    m_failure->show();
}

void TextEntryDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setLoading(busy);
    m_field->setEnabled(!busy);
}

} // namespace ui

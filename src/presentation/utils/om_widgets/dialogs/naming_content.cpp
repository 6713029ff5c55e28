/*
 * Edits a name and feeds it to the dialog that holds this widget. An edit runs changed(), which
 * calls the given validator with the text and the existing names, shows the matching error text
 * and passes the result to the holder.
 */
#include "presentation/utils/om_widgets/dialogs/naming_content.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/name_validity_error_message.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

NamingContent::NamingContent(const std::optional<QString>& currentName, QSet<QString> existingNames,
    OmValueDialog* holder, Validate validate, QWidget* parent)
    : QWidget(parent)
    , m_existingNames(std::move(existingNames))
    , m_holder(holder)
    , m_validate(std::move(validate))
    , m_field(new OmTextInputField)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field->setObjectName(QStringLiteral("OmDialogTextField"));
    m_field->setHintText(ContextExtensions::l10n().simple_text_constant_name());
    m_field->setText(currentName.value_or(QString()));
    m_field->lineEdit()->selectAll();
    // Set after setText(), so filling in the current name doesn't run changed(): validity() stays
    // `initial` until the first edit.
    m_field->setOnChanged([this](const QString& text) { changed(text); });
    column->addWidget(m_field);
}

void NamingContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_field->lineEdit()->setFocus(Qt::PopupFocusReason);
    m_field->lineEdit()->selectAll();
}

void NamingContent::changed(const QString& text)
{
    m_validity = m_validate(text, m_existingNames);
    m_field->setErrorText(getNameValidityErrorMessage(m_validity, ContextExtensions::l10n()));
    // Any verdict other than `allowed` passes none, so the holder isn't handed a rejected text.
    m_holder->setValue(
        m_validity == domain::NameValidity::allowed ? std::optional<QVariant>(text) : std::nullopt);
}

} // namespace ui

/*
 * Wraps a QLineEdit and an error label, and routes each user edit through the formatters before
 * the caller hears of it. m_last holds the last accepted text and cursor, which the formatters get
 * as the old value, so each path that sets the text must refresh it. Return, and on request a
 * focus loss, ends in submit(). Errors, padding and theme changes all meet in applyLook, which
 * rebuilds the whole style sheet.
 */
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

OmTextInputField::OmTextInputField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit)
    , m_error(new OmLabel(QString(), OmTextExtension::smallText))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_edit->setObjectName(QStringLiteral("OmTextInputFieldEdit"));
    column->addWidget(m_edit);
    m_error->setObjectName(QStringLiteral("OmTextInputFieldError"));
    m_error->setWordWrap(true);
    m_error->setMaxLines(2);
    m_error->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    m_error->hide();
    column->addWidget(m_error);
    // Focus given to this widget goes on to the editor, so callers need not reach for the inner
    // line edit.
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    // textEdited fires for user input but not for setText, so edited() can write corrected text
    // back without calling itself.
    connect(m_edit, &QLineEdit::textEdited, this, &OmTextInputField::edited);
    connect(m_edit, &QLineEdit::returnPressed, this, &OmTextInputField::submit);
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, &OmTextInputField::applyLook);
    applyLook();
}

OmTextInputField::OmTextInputField(int maxLength, const QString& hintText, QWidget* parent)
    : OmTextInputField(parent)
{
    setMaxLength(maxLength);
    setHintText(hintText);
}

QString OmTextInputField::text() const
{
    return m_edit->text();
}

void OmTextInputField::setText(const QString& text)
{
    m_edit->setText(text);
    // Read back from the editor rather than taken from the argument, as the line edit may have cut
    // the text to its maximum length.
    m_last = { m_edit->text(), m_edit->cursorPosition() };
}

void OmTextInputField::setHintText(const QString& hint)
{
    m_edit->setPlaceholderText(hint);
}

void OmTextInputField::setErrorText(const std::optional<QString>& errorText)
{
    m_errorText = errorText;
    m_error->setText(errorText.value_or(QString()));
    m_error->setVisible(errorText.has_value());
    applyLook();
}

void OmTextInputField::setMaxLength(int maxLength)
{
    m_edit->setMaxLength(maxLength);
}

void OmTextInputField::setFormatters(QList<TextInputFormatter> formatters)
{
    m_formatters = std::move(formatters);
}

void OmTextInputField::setContentPadding(QMargins padding)
{
    m_padding = padding;
    applyLook();
}

void OmTextInputField::edited(const QString& text)
{
    const TextEditValue kept = applyFormatters(m_formatters, m_last, { text, m_edit->cursorPosition() });
    // Text is written back only if a formatter altered it, because setText moves the cursor to the
    // end and drops the undo history.
    if (kept.text != text) {
        m_edit->setText(kept.text);
        m_edit->setCursorPosition(kept.cursor);
    }
    // Must be worked out before m_last is overwritten. If "12" is kept after the user types "12x",
    // the kept text equals m_last and no callback runs.
    const bool changed = kept.text != m_last.text;
    m_last = { m_edit->text(), m_edit->cursorPosition() };
    if (changed)
        notifyChanged(m_last.text);
}

void OmTextInputField::notifyChanged(const QString& text)
{
    if (m_onChanged)
        m_onChanged(text);
}

void OmTextInputField::submit()
{
    if (m_onSubmitted)
        m_onSubmitted(m_edit->text());
}

bool OmTextInputField::eventFilter(QObject* watched, QEvent* event)
{
    // Counted per focus loss: the same loss may pass more than one filter.
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        m_focusLossSubmitted = false;
    // The flag is set before submit() and cleared at the next focus gain, so a second pass of the
    // same event finds it set. OmMacFilterInputField, which filters the application too, depends
    // on this.
    if (watched == m_edit && event->type() == QEvent::FocusOut && m_submitOnFocusLoss
        && !m_focusLossSubmitted) {
        m_focusLossSubmitted = true;
        submit();
    }
    return QWidget::eventFilter(watched, event);
}

void OmTextInputField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        applyLook();
    QWidget::changeEvent(event);
}

void OmTextInputField::applyLook()
{
    const OmTheme& theme = currentTheme();
    // The idle border is transparent yet as wide as the focus outline, so the text does not shift
    // when the focus comes.
    const QString border = m_errorText ? QStringLiteral("border: 2px solid %1; border-radius: 4px;")
                                             .arg(theme.scheme(SchemeColor::error).name())
                                       : QStringLiteral("border: 1px solid transparent; border-radius: 6px;");
    // With an error the focus rule repeats the error border; otherwise the primary colour would
    // hide the error while the user types.
    const QString focused = m_errorText ? border
                                        : QStringLiteral("border: 1px solid %1; border-radius: 6px;")
                                              .arg(theme.scheme(SchemeColor::primary).name());
    // The calls to arg fill the lowest free markers first, so their order matters. Padding goes in
    // as top, right, bottom, left, the order style sheets expect: the default margins become "8px
    // 20px 8px 20px".
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; %3 padding: %4px %5px %6px %7px; "
                       "selection-background-color: %8; } QLineEdit:focus { %9 }")
            .arg(theme.scheme(SchemeColor::secondaryHeader).name(QColor::HexArgb),
                theme.text(OmTextExtension::inputText).color.name(QColor::HexArgb), border)
            .arg(m_padding.top())
            .arg(m_padding.right())
            .arg(m_padding.bottom())
            .arg(m_padding.left())
            .arg(theme.scheme(SchemeColor::selection).name(QColor::HexArgb), focused));
    m_edit->setFont(theme.text(OmTextExtension::inputText).font());
}

} // namespace ui

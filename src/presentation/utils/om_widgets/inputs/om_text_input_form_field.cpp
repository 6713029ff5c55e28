#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ui {

OmTextInputFormField::OmTextInputFormField(
    const QString& labelText, std::optional<int> maxLines, std::optional<int> minLines, QWidget* parent)
    : QWidget(parent)
    , m_error(new OmLabel(QString(), OmTextExtension::smallText))
{
    setObjectName(QStringLiteral("OmTextInputFormField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(4);
    column->addWidget(new OmLabel(labelText, OmTextExtension::formFieldLabelText));
    if (maxLines == 1) {
        m_line = new QLineEdit;
        applyLook();
        connect(m_line, &QLineEdit::textEdited, this, &OmTextInputFormField::changed);
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (m_onSubmitted)
                m_onSubmitted(text());
        });
        column->addWidget(m_line);
    } else {
        m_area = new QPlainTextEdit;
        m_area->setTabChangesFocus(true);
        applyLook();
        const int lineHeight = QFontMetrics(m_area->font()).lineSpacing();
        m_area->setMinimumHeight(lineHeight * minLines.value_or(1) + 12);
        if (maxLines)
            m_area->setMaximumHeight(lineHeight * *maxLines + 12);
        connect(m_area, &QPlainTextEdit::textChanged, this, &OmTextInputFormField::changed);
        column->addWidget(m_area);
    }
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, &OmTextInputFormField::applyLook);
    setFocusProxy(editor());
    // A click anywhere in the filled box, its label too, puts the cursor into the editor.
    setFocusPolicy(Qt::ClickFocus);
    m_error->setObjectName(QStringLiteral("OmTextInputFormFieldError"));
    m_error->setWordWrap(true);
    m_error->setMaxLines(2);
    m_error->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    m_error->hide();
    column->addWidget(m_error);
}

// The typed text takes the colour of the theme shown, also after a change of theme.
void OmTextInputFormField::applyLook()
{
    const TextStyle style = currentTheme().text(OmTextExtension::formFieldText);
    const QString plain = QStringLiteral("background: transparent; border: none; color: %1;")
                              .arg(style.color.name(QColor::HexArgb));
    if (m_line)
        m_line->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(plain));
    else
        m_area->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(plain));
    editor()->setFont(style.font());
}

QWidget* OmTextInputFormField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_area;
}

QString OmTextInputFormField::text() const
{
    return m_line ? m_line->text() : m_area->toPlainText();
}

void OmTextInputFormField::setText(const QString& text)
{
    const QSignalBlocker blocker(editor());
    if (m_line)
        m_line->setText(text);
    else
        m_area->setPlainText(text);
}

void OmTextInputFormField::setErrorText(const std::optional<QString>& errorText)
{
    m_error->setText(errorText.value_or(QString()));
    m_error->setVisible(errorText.has_value());
    update();
}

void OmTextInputFormField::changed()
{
    if (m_onChanged)
        m_onChanged(text());
}

void OmTextInputFormField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(box, theme.scheme(SchemeColor::secondaryHeader));
    const bool error = m_error->isVisible();
    painter.setPen(QPen(error ? theme.scheme(SchemeColor::error) : theme.scheme(SchemeColor::secondaryHeader),
        error ? 2 : 1));
    painter.drawPath(box);
}

} // namespace ui

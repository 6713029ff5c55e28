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
namespace {

constexpr qreal cornerRadius = 6;
// The squares at the corners that hold the box's arcs, with the pixels their smoothing reaches.
constexpr int cornerSquare = static_cast<int>(cornerRadius) + 2;

// The box's one-pixel edge as a stroke would draw it: the cosmetic stroker takes a good half millisecond
// around a wide field, though only the arcs at its corners need it. The straight sides lie on pixel centres,
// where the stroke covers each pixel whole, so they are filled as lines of pixels. Under a scaling
// transform, or on a box too small for four corners, the stroke draws it all.
void drawEdge(QPainter& painter, const QPainterPath& box, const QRect& rect, const QColor& colour)
{
    painter.setPen(QPen(colour, 1));
    if (painter.deviceTransform().type() > QTransform::TxTranslate || rect.width() < 2 * cornerSquare
        || rect.height() < 2 * cornerSquare) {
        painter.drawPath(box);
        return;
    }
    const int c = cornerSquare;
    for (const QRect& corner : { QRect(rect.left(), rect.top(), c, c),
             QRect(rect.right() - c + 1, rect.top(), c, c), QRect(rect.left(), rect.bottom() - c + 1, c, c),
             QRect(rect.right() - c + 1, rect.bottom() - c + 1, c, c) }) {
        painter.save();
        painter.setClipRect(corner);
        painter.drawPath(box);
        painter.restore();
    }
    painter.fillRect(QRect(rect.left() + c, rect.top(), rect.width() - 2 * c, 1), colour);
    painter.fillRect(QRect(rect.left() + c, rect.bottom(), rect.width() - 2 * c, 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + c, 1, rect.height() - 2 * c), colour);
    painter.fillRect(QRect(rect.right(), rect.top() + c, 1, rect.height() - 2 * c), colour);
}

} // namespace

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
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(box, theme.scheme(SchemeColor::secondaryHeader));
    if (!m_error->isVisible()) {
        drawEdge(painter, box, rect(), theme.scheme(SchemeColor::secondaryHeader));
        return;
    }
    painter.setPen(QPen(theme.scheme(SchemeColor::error), 2));
    painter.drawPath(box);
}

} // namespace ui

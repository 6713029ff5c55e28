#include "presentation/utils/om_widgets/plain_text.h"

#include <QLabel>
#include <QToolTip>
#include <QWidget>

namespace ui {
namespace {

// The tooltip markup that shows `text` as it is, spaces and line breaks kept, wrapped where Qt wraps a
// rich tooltip.
QString toolTipMarkup(const QString& text)
{
    // An empty tooltip is none at all; markup of nothing would still show an empty box.
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped()
        + QStringLiteral("</p>");
}

} // namespace

void PlainText::setToolTip(QWidget& widget, const QString& text)
{
    widget.setToolTip(toolTipMarkup(text));
}

void PlainText::showToolTip(const QPoint& globalPosition, const QString& text, QWidget* widget)
{
    QToolTip::showText(globalPosition, toolTipMarkup(text), widget);
}

void PlainText::setWindowTitle(QWidget& widget, const QString& text)
{
    // Qt shows a doubled placeholder as one literal "[*]".
    QString title = text;
    widget.setWindowTitle(title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QLabel* PlainText::label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QStaticText PlainText::staticText(const QString& text)
{
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    return laidOut;
}

} // namespace ui

#pragma once

#include <QStaticText>
#include <QString>

class QLabel;
class QPoint;
class QWidget;

namespace ui {

// The one way a text from outside the application (a plan, the controller, a file, the cloud) reaches a
// Qt text property: shown as the characters it is. Qt renders a label's or tooltip's text that looks like
// HTML as rich text, and a window title drops "[*]". The kit's OmLabel and painted widgets draw plain text
// already; everything else goes through here, which tests/architecture/check_plain_text.sh holds to.
class PlainText
{
public:
    static void setToolTip(QWidget& widget, const QString& text);
    static void showToolTip(const QPoint& globalPosition, const QString& text, QWidget* widget);
    static void setWindowTitle(QWidget& widget, const QString& text);
    // A label that never renders its text.
    static QLabel* label(const QString& text, QWidget* parent);
    // A text laid out once for painting, never rendered as markup.
    static QStaticText staticText(const QString& text);
};

} // namespace ui

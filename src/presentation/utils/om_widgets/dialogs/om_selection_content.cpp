/*
 * Lists options as radio rows and keeps them in step with the dialog that holds the value. A
 * chosen row only calls setValue() on the holder; the holder's valueChanged signal then updates
 * every row. Key presses on the rows pass through eventFilter() first, which gives Enter and the
 * arrow keys a meaning of their own.
 */
#include "presentation/utils/om_widgets/dialogs/om_selection_content.h"

#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_radio_button.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ui {

namespace {

using Row = OmRadioButton<QVariant>;

} // namespace

OmSelectionContent::OmSelectionContent(
    const QList<OmSelectionOption>& options, OmValueDialog* holder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmSelectionContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // No value is shown as an invalid QVariant, here and in the update below.
    const QVariant selected = holder->value().value_or(QVariant());
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto* row = new Row(options[i].value, selected, options[i].label,
            [holder](QVariant value) { holder->setValue(std::move(value)); });
        row->setObjectName(QStringLiteral("SelectionOption_%1").arg(i));
        row->installEventFilter(this);
        column->addWidget(row);
        m_rows << row;
    }
    // The rows follow the holder and not each other, so a value set from elsewhere moves the mark
    // too.
    connect(holder, &OmValueDialog::valueChanged, this, [this, holder] {
        for (OmRadioButtonBase* row : m_rows)
            static_cast<Row*>(row)->setGroupValue(holder->value().value_or(QVariant()));
    });
}

// On a phone 400 wide a label gets 240; elsewhere a dialog width of 650 gives 390.
double OmSelectionContent::rowWidth(QSizeF window)
{
    return 0.6 * (OmResponsive::isPhone(window) ? window.width() : OmResponsive::getDialogWidth(window));
}

void OmSelectionContent::showEvent(QShowEvent* event)
{
    const int width = static_cast<int>(rowWidth(OmResponsive::screenSize(this)));
    for (OmRadioButtonBase* row : m_rows)
        row->label()->setFixedWidth(width);
    QWidget::showEvent(event);
}

bool OmSelectionContent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Sent to this widget, which doesn't handle the key itself, the event travels up the parents
    // to the dialog's keyPressEvent().
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The row would take Enter as a choice; in a dialog it confirms.
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    // Arrows move the focus without choosing. With three rows, Down on the last gives index 3,
    // which is out of range: the focus stays, but the key is still consumed.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const qsizetype next
            = m_rows.indexOf(static_cast<OmRadioButtonBase*>(watched)) + (key == Qt::Key_Down ? 1 : -1);
        if (next >= 0 && next < m_rows.size())
            m_rows[next]->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui

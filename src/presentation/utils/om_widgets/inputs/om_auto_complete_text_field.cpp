#include "presentation/utils/om_widgets/inputs/om_auto_complete_text_field.h"

#include "presentation/utils/om_widgets/inputs/om_auto_complete_panel.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

OmAutoCompleteTextField::OmAutoCompleteTextField(
    const QString& hintText, const QStringList& options, TextCallback onChanged, QWidget* parent)
    : OmTextInputField(40, hintText, parent)
    , m_panel(new OmAutoCompletePanel(this))
{
    m_panel->setOptions(options);
    m_panel->hide();
    setOnChanged(onChanged);
    setOnSubmitted(std::move(onChanged));
    connect(m_panel, &OmAutoCompletePanel::picked, this, &OmAutoCompleteTextField::pick);
    // Typing an address of one's own needs no list (it does not narrow), and the list would cover the
    // fields below it.
    connect(lineEdit(), &QLineEdit::textEdited, m_panel, &QWidget::hide);
}

OmAutoCompleteTextField::~OmAutoCompleteTextField()
{
    delete m_panel;
}

void OmAutoCompleteTextField::showEvent(QShowEvent* event)
{
    OmTextInputField::showEvent(event);
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

void OmAutoCompleteTextField::openPanel()
{
    if (m_panel->options().isEmpty())
        return;
    // The list lies on the window above everything else, under the field's box.
    m_panel->setParent(window());
    m_panel->move(lineEdit()->mapTo(window(), QPoint(0, lineEdit()->height())));
    m_panel->resize(m_panel->sizeHint());
    m_panel->show();
    m_panel->raise();
}

void OmAutoCompleteTextField::pick(const QString& option)
{
    setText(option);
    m_panel->hide();
    notifyChanged(option);
}

bool OmAutoCompleteTextField::handleKey(int key)
{
    if (!m_panel->isVisible()) {
        if (key != Qt::Key_Down)
            return false;
        openPanel();
        return true;
    }
    switch (key) {
    case Qt::Key_Down:
        m_panel->moveHighlight(1);
        return true;
    case Qt::Key_Up:
        m_panel->moveHighlight(-1);
        return true;
    case Qt::Key_Escape:
        m_panel->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_panel->highlighted() < 0)
            return false;
        pick(m_panel->options().at(m_panel->highlighted()));
        return true;
    default:
        return false;
    }
}

bool OmAutoCompleteTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        // The list opens when the user asks for it (a click into the field, the Down key), not when the
        // field takes the focus by itself as its page opens: it would cover the fields below from the start.
        if (event->type() == QEvent::MouseButtonPress)
            openPanel();
        else if (event->type() == QEvent::FocusOut)
            m_panel->hide();
        else if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return OmTextInputField::eventFilter(watched, event);
}

} // namespace ui

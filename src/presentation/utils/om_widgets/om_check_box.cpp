#include "presentation/utils/om_widgets/om_check_box.h"

#include "presentation/utils/om_widgets/om_check_box_view.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmCheckBox::OmCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_checked(value)
    , m_onChanged(std::move(onChanged))
    , m_view(new OmCheckBoxView(value ? CheckBoxState::checked : CheckBoxState::unchecked))
{
    setObjectName(QStringLiteral("OmCheckBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view);
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OmCheckBox::toggle()
{
    m_checked = !m_checked;
    m_view->setState(m_checked ? CheckBoxState::checked : CheckBoxState::unchecked);
    if (m_onChanged)
        m_onChanged(m_checked);
}

void OmCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void OmCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        toggle();
    else
        QWidget::keyPressEvent(event);
}

void OmCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OmFocusMark::paint(painter, *this, rect(), Corners::smBorderCircular);
}

} // namespace ui

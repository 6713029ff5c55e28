#include "presentation/utils/om_widgets/centered_tab_bar.h"

#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

namespace ui {

CenteredTabBar::CenteredTabBar(const QList<OmTab*>& tabs, QWidget* parent)
    : QWidget(parent)
    , m_bar(new OmTabBar)
{
    for (OmTab* tab : tabs)
        m_bar->addTab(tab);
    m_bar->setFixedHeight(50);
    m_bar->setMaximumWidth(650);
    m_bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 1);
    row->addStretch(1);
    row->addWidget(m_bar, 650);
    row->addStretch(1);
    connect(m_bar, &OmTabBar::currentChanged, this, [this] {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused != m_bar)
            focused->clearFocus();
    });
}

void CenteredTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), currentTheme().scheme(SchemeColor::secondaryHeader));
}

} // namespace ui

/*
 * A tab shows an icon and a label coloured by its selected flag, and the bar owns the selection.
 * Clicks, arrow keys and the first added tab all go through `setCurrentIndex()`, which sets the
 * flag on each tab, repaints and emits the change. The tabs take no mouse events themselves; the
 * bar finds the one that was hit by its geometry. The line, the indicator and the focus mark are
 * painted by the bar.
 */
#include "presentation/utils/om_widgets/om_tab.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_badge.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

OmTab::OmTab(std::optional<AppIcons> icon, const QString& label, bool hideLabelOnPhone, bool showErrorBadge,
    QWidget* parent)
    : QWidget(parent)
    , m_label(new OmLabel(label, OmTextExtension::tileTitleText))
    , m_hideLabelOnPhone(hideLabelOnPhone)
{
    setObjectName(QStringLiteral("OmTab"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    if (icon) {
        auto* iconWidget = new OmAppIcon(*icon);
        // The pick reads `m_selected` each time it is called, so `setSelected()` has no colour to
        // hand over and only asks for a repaint. The label's style below works the same way.
        iconWidget->setColorPick([this](const OmTheme& theme) {
            return m_selected ? theme.scheme(SchemeColor::primary) : theme.scheme(SchemeColor::hint);
        });
        row->addWidget(iconWidget);
        // Kept so that it can be hidden together with the label; otherwise its space would remain
        // beside the lone icon.
        m_gap = HSpace::med();
        row->addWidget(m_gap);
    }
    m_label->setStylePick([this](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::tileTitleText);
        style.weight = 600;
        style.color = m_selected ? theme.scheme(SchemeColor::primary) : theme.scheme(SchemeColor::hint);
        return style;
    });
    m_label->setAlignment(icon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    row->addWidget(m_label);
    if (showErrorBadge) {
        // Not part of the row: it is a child placed by hand, at (13, 4) with these margins, so it
        // takes no space from the icon or label.
        auto* badge = new OmBadge(QStringLiteral("!"), std::nullopt, this);
        badge->setObjectName(QStringLiteral("OmTabErrorBadge"));
        // Anchored at the top-left corner of the content, shifted up and left.
        badge->move(row->contentsMargins().left() - 3, row->contentsMargins().top() - 8);
        badge->raise();
    }
    // Lets the release reach the bar, which does the selecting.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool OmTab::showsLabel() const
{
    // Asks whether the label was hidden itself, so the answer also holds while the tab is not on
    // screen.
    return !m_label->isHidden();
}

void OmTab::setSelected(bool selected)
{
    m_selected = selected;
    update();
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
}

void OmTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Hiding the label can resize the tab again; the second pass finds the same state and changes
    // nothing.
    applyPhone();
}

void OmTab::applyPhone()
{
    const bool hide = m_hideLabelOnPhone && OmResponsive::isPhone(this);
    m_label->setHidden(hide);
    if (m_gap)
        m_gap->setHidden(hide);
}

OmTabBar::OmTabBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmTabBar"));
    auto* row = new QHBoxLayout(this);
    // The 2 pixels at the bottom keep the tabs off the rows where the bar paints its line and
    // indicator.
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(0);
    row->addStretch(1);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int OmTabBar::addTab(OmTab* tab)
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The stretch stays the last item and holds the tabs to the left: with two tabs the row counts
    // 3, so the new one goes in at 2.
    row->insertWidget(row->count() - 1, tab);
    m_tabs << tab;
    // The first tab selects itself, so `currentChanged(0)` is emitted from inside this call.
    if (m_current < 0)
        setCurrentIndex(0);
    return count() - 1;
}

void OmTabBar::setCurrentIndex(int index)
{
    // The arrow keys rely on this check: with three tabs, Right on the last asks for 3 and nothing
    // happens, so the selection does not wrap round.
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    for (int i = 0; i < count(); ++i)
        m_tabs[i]->setSelected(i == index);
    update();
    Q_EMIT currentChanged(index);
}

void OmTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.scheme(SchemeColor::outline));
    // Painted after the line, whose single row it covers under the current tab.
    if (OmTab* current = tab(m_current))
        painter.fillRect(
            QRect(current->x(), height() - 2, current->width(), 2), theme.scheme(SchemeColor::tabIndicator));
    if (OmTab* current = tab(m_current))
        OmFocusMark::paint(
            painter, *this, current->geometry().adjusted(2, 2, -2, -2), Corners::smBorderCircular);
}

void OmTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < count(); ++i) {
        // Only the place of the release counts, not the tab that was pressed; between or beside
        // the tabs nothing changes.
        if (m_tabs[i]->geometry().contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    }
}

void OmTabBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        setCurrentIndex(m_current - 1);
    else if (event->key() == Qt::Key_Right)
        setCurrentIndex(m_current + 1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace ui

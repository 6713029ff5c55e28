/*
 * Draws a frame of two stacked boxes, a header over a content area. A change of the groups or of
 * the expanded state ends in showHeader(), which builds a new header from the stored titles,
 * groups and flag, so those fields have to be set before it is called. Content is swapped by
 * hiding one widget and showing the next, without deleting the old one. Header taps and
 * setExpanded() share one path.
 */
#include "presentation/quorvane_session/dashboard_page/groups/collapsible_group_dashboard_item.h"

#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_item_caption.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

bool isOn(const domain::Group& group)
{
    // A group that reports no on state counts as off.
    const auto& onState = group.lightParameter().onState();
    return onState && onState->on;
}

OmLabel* primaryLabel(const QString& text, OmTextExtension style)
{
    auto* label = new OmLabel(text, style);
    label->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::primary); });
    return label;
}

} // namespace

CollapsibleGroupDashboardItem::CollapsibleGroupDashboardItem(
    AppIcons icon, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_callbacks(std::move(callbacks))
    , m_headerBox(new QWidget)
    , m_contentBox(new QWidget)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(Insets::med()));
    auto* headerLayout = new QHBoxLayout(m_headerBox);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_headerBox);
    auto* contentLayout = new QVBoxLayout(m_contentBox);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_contentBox);
    showHeader();
}

void CollapsibleGroupDashboardItem::setGroups(
    const QString& countedTitle, const QString& title, QList<domain::Group> groups)
{
    m_countedTitle = countedTitle;
    m_title = title;
    m_groups = std::move(groups);
    showHeader();
}

void CollapsibleGroupDashboardItem::setContent(QWidget* content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->hide();
    m_content = content;
    // A widget coming for the first time is moved into the box by its layout, which makes the box
    // its parent; one shown before is still there, hidden, and must not be added twice.
    if (content && content->parentWidget() != m_contentBox)
        m_contentBox->layout()->addWidget(content);
    // An explicit hide() outlasts the showing of the parent, so a widget hidden earlier needs its
    // own show(). While the frame is collapsed, it stays unseen until the box is shown again.
    if (content)
        content->show();
}

void CollapsibleGroupDashboardItem::setExpanded(bool expanded)
{
    // Repeated calls with the same value neither rebuild the header nor report a collapse again.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_contentBox->setVisible(expanded);
    showHeader();
    if (!expanded && m_callbacks.onCollapsed)
        m_callbacks.onCollapsed();
}

void CollapsibleGroupDashboardItem::showHeader()
{
    delete m_header;
    m_header = new QWidget;
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new DashboardItemCaption(m_icon, m_expanded ? m_title : m_countedTitle);
    caption->titleLabel()->setColorPick(
        [](const OmTheme& theme) { return theme.scheme(SchemeColor::primary); });
    row->addWidget(caption, 1);
    if (!m_expanded) {
        // With five groups of which two are on, the text reads (2/5) and the switch starts as on;
        // it starts as off only when none is on.
        const auto on = std::count_if(m_groups.cbegin(), m_groups.cend(), isOn);
        auto* count = primaryLabel(
            QStringLiteral("(%1/%2)").arg(on).arg(m_groups.size()), OmTextExtension::sectionTitleText);
        count->setObjectName(QStringLiteral("GroupSectionOnCount"));
        row->addWidget(count);
        auto* all = new OmToggleSwitch(on > 0, false, [this](bool value) {
            if (m_callbacks.onSwitchAll)
                m_callbacks.onSwitchAll(value);
        });
        all->setObjectName(QStringLiteral("OmToggleSwitchAllGroupsOnOff"));
        row->addWidget(all);
    }
    auto* arrow = primaryLabel(
        m_expanded ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"), OmTextExtension::sectionTitleText);
    row->addWidget(arrow);
    auto* tappable = new OmInkWell(m_header, [this] { setExpanded(!m_expanded); });
    tappable->setObjectName(QStringLiteral("GroupSectionHeader"));
    m_header = tappable;
    m_headerBox->layout()->addWidget(tappable);
}

} // namespace ui

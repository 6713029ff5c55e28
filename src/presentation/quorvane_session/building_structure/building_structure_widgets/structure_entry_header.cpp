/*
 * Lays out a tree row and turns a left click on it into a toggle. The arrow holds the expanded
 * state: a click flips it and passes the new value to the owner's callback, which shows or hides
 * the children. Press and release are handled apart, with m_pressed linking them, so that a click
 * counts only when both happen on this row.
 */
#include "presentation/quorvane_session/building_structure/building_structure_widgets/structure_entry_header.h"

#include "presentation/quorvane_session/building_structure/building_structure_widgets/expand_arrow.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/plain_text.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace ui {
namespace {

constexpr int rowHeight = 48;

} // namespace

StructureEntryHeader::StructureEntryHeader(Options options, QWidget* parent)
    : QWidget(parent)
    , m_arrow(new ExpandArrow(options.depth, options.hasChildren, options.expanded,
          options.inPrimaryColour ? std::optional(SchemeColor::primary) : std::nullopt))
    , m_name(new OmLabel(options.name, OmTextExtension::listEntryTitleText))
    , m_menu(new OmIconButton(AppIcons::threeDotsMenu, std::move(options.onMenu), 20))
    , m_onToggle(std::move(options.onToggle))
{
    setObjectName(QStringLiteral("StructureEntryHeader"));
    setMinimumHeight(rowHeight);
    m_name->setObjectName(QStringLiteral("StructureEntryName"));
    m_name->setMaxLines(1);
    // A long name is elided in the space the row has; its natural width would push the menu off the page.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (options.inPrimaryColour)
        m_name->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::primary); });
    m_menu->setObjectName(QStringLiteral("OptionButton"));
    // The button's tooltip carries the row's name, so setName has to change both.
    PlainText::setToolTip(*m_menu, options.name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_arrow);
    row->addWidget(HSpace::sm());
    row->addWidget(m_name, 1);
    row->addWidget(m_menu);
    // The arrow already knows this from its constructor; the call is needed here for the cursor.
    setHasChildren(options.hasChildren);
}

void StructureEntryHeader::setName(const QString& name)
{
    if (name == m_name->text())
        return;
    m_name->setText(name);
    PlainText::setToolTip(*m_menu, name);
}

void StructureEntryHeader::setHasChildren(bool hasChildren)
{
    m_arrow->setHasChildren(hasChildren);
    // The hand cursor appears only where a click has something to expand.
    if (hasChildren)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void StructureEntryHeader::mousePressEvent(QMouseEvent* event)
{
    // A press of another button clears the mark, so it cannot complete a click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void StructureEntryHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the row cancels the click, as with a button.
    const bool click
        = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    // A row without an arrow ignores clicks, and so does one without a callback.
    if (!click || !m_arrow->showsArrow() || !m_onToggle)
        return;
    // Flipped first, because the callback is given the arrow's new state.
    m_arrow->setExpanded(!m_arrow->isExpanded());
    m_onToggle(m_arrow->isExpanded());
}

} // namespace ui

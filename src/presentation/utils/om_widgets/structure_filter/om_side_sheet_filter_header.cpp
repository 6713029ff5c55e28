/*
 * Stacks a title and a filter tile, and turns events of two watched widgets, the page and the
 * window, into a single "focus lost" callback. The page is watched from construction, the window
 * from the first show. Both feed eventFilter, which either reports a loss or arms the flag for the
 * next one.
 */
#include "presentation/utils/om_widgets/structure_filter/om_side_sheet_filter_header.h"

#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/structure_filter/structure_filter_expansion_tile.h"

#include <QEvent>
#include <QVBoxLayout>

namespace ui {

OmSideSheetFilterHeader::OmSideSheetFilterHeader(
    const QString& title, std::function<void()> onFocusLost, QWidget* page, QWidget* parent)
    : QWidget(parent)
    , m_onFocusLost(std::move(onFocusLost))
    , m_page(page)
    , m_expansionTile(new StructureFilterExpansionTile)
{
    setObjectName(QStringLiteral("OmSideSheetFilterHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OmSideSheetHeader(title));
    column->addWidget(m_expansionTile);
    column->addWidget(new VSpace(Insets::med()));
    if (m_page)
        m_page->installEventFilter(this);
}

void OmSideSheetFilterHeader::showEvent(QShowEvent* event)
{
    // Before it is placed in a window, window() would return the header itself, so the lookup
    // waits for the first show and is done once.
    if (!m_window) {
        m_window = window();
        m_window->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

// A hide of either watched widget counts as a loss, a state change only when it leaves the window
// minimised. A show or another state change arms m_focused again. Events are observed, not
// consumed.
bool OmSideSheetFilterHeader::eventFilter(QObject* watched, QEvent* event)
{
    const bool minimised
        = watched == m_window && event->type() == QEvent::WindowStateChange && m_window->isMinimized();
    if (event->type() == QEvent::Hide || minimised)
        focusLost();
    else if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange)
        m_focused = true;
    return QWidget::eventFilter(watched, event);
}

void OmSideSheetFilterHeader::focusLost()
{
    // A window that is minimised also hides: one loss, told once.
    if (!m_focused)
        return;
    m_focused = false;
    if (m_onFocusLost)
        m_onFocusLost();
}

} // namespace ui

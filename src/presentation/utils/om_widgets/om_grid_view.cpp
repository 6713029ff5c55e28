#include "presentation/utils/om_widgets/om_grid_view.h"

#include "foundation/async/post_call.h"
#include "foundation/async/time_slice.h"
#include "presentation/utils/om_widgets/sight_watch.h"
#include "presentation/utils/styles/insets.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace ui {

namespace {
// Half the usual slice: a slice may share its turn with a frame of the fade over the page, which paints the
// whole page into its picture.
constexpr std::chrono::milliseconds firstTilesSlice { 2 };

double spacing()
{
    return 15 * Insets::scale();
}

// Whether the widget would be seen as soon as it is shown: it is visible or, while it has not been shown yet,
// the nearest widget above it that has been is.
bool inSight(const QWidget* widget)
{
    while (!widget->isVisible() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide)
        && widget->parentWidget())
        widget = widget->parentWidget();
    return widget->isVisible();
}
} // namespace

OmGridView* OmGridView::builder(
    QWidget* context, ItemBuilder itemBuilder, int itemCount, double tileHeight, Options options)
{
    const bool whenSeen = options.buildWhenSeen;
    // Made in sight (a list that changed on the page the user looks at), the grid builds its tiles at once,
    // as the old one's go: a turn later they would flash empty.
    options.buildAfterPaint = options.buildAfterPaint && !inSight(context);
    QList<QWidget*> items;
    for (int i = 0; i < itemCount; ++i)
        items << (whenSeen ? nullptr : itemBuilder(i));
    auto* grid = new OmGridView(items, tileHeight, std::move(options), nullptr);
    if (whenSeen)
        grid->m_builder = std::move(itemBuilder);
    grid->relayout(OmResponsive::getCurrentWidth(context));
    return grid;
}

OmGridView::OmGridView(QList<QWidget*> items, double tileHeight, Options options, QWidget* parent)
    : QScrollArea(parent)
    , m_items(std::move(items))
    , m_tileHeight(tileHeight)
    , m_options(std::move(options))
    , m_content(new QWidget)
{
    // A timer, not a posted call: posted calls run back to back before timers and input get their turn.
    m_firstSlice.setSingleShot(true);
    m_firstSlice.setInterval(1);
    m_firstSlice.setTimerType(Qt::PreciseTimer);
    connect(&m_firstSlice, &QTimer::timeout, this, &OmGridView::buildFirstSlice);
    if (m_options.buildAfterPaint)
        m_content->installEventFilter(this);
    else
        m_sight = new SightWatch(
            this, [this] { buildSeen(); }, m_options.scrollable ? this : nullptr);
    setObjectName(m_options.key.isEmpty() ? QStringLiteral("OmGridView") : m_options.key);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(m_options.scrollable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, m_options.scrollable ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    for (QWidget* item : m_items) {
        if (item)
            item->setParent(m_content);
    }
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
}

QSizeF OmGridView::tileSize() const
{
    if (m_columns <= 0)
        return {};
    const double width = tileWidth(m_columns);
    // The given height holds however wide the grid is: a height derived from the window's width would cut
    // a tile whose grid is narrower than the window.
    return { width, m_options.aspectRatio ? width / *m_options.aspectRatio : m_tileHeight };
}

double OmGridView::tileWidth(int columns) const
{
    const QMargins p = m_options.padding;
    return (m_available - p.left() - p.right() - (columns - 1) * spacing()) / columns;
}

int OmGridView::fittingColumns(int columns) const
{
    // A tile keeps its content's minimum width even in a narrower cell and would run past the grid's edge,
    // cut off there: fewer, wider columns instead.
    int widest = 0;
    for (const QWidget* item : m_items) {
        if (item)
            widest = std::max(widest, item->minimumSizeHint().width());
    }
    while (columns > 1 && tileWidth(columns) < widest)
        --columns;
    return columns;
}

QRect OmGridView::cell(int index) const
{
    const QSizeF tile = tileSize();
    const QMargins p = m_options.padding;
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRectF(p.left() + column * (tile.width() + spacing()), p.top() + row * (tile.height() + spacing()),
        tile.width(), tile.height())
        .toRect();
}

void OmGridView::relayout(double width)
{
    // The grid's own width once it is laid out, the window's before. Columns follow it too: counted from
    // the window's width they would squeeze the tiles of a grid narrower than the window below their width.
    const int own = isVisible() ? viewport()->width() : 0;
    m_available = own > 0 ? own : width;
    m_columns = fittingColumns(OmResponsive::columnsInARowForTileWidth(m_available, m_options.tileWidth));
    const QSizeF tile = tileSize();
    const QMargins p = m_options.padding;
    const int rows = m_columns > 0 ? (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns : 0;
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* item = m_items[i];
        if (!item)
            continue;
        item->setVisible(m_columns > 0);
        if (m_columns <= 0)
            continue;
        // The cell decides the tile's size, whatever size limits the tile sets itself: otherwise a tile
        // wider than its cell would run over its neighbour or past the grid's edge.
        const QRect place = cell(i);
        item->setFixedSize(place.size());
        item->setGeometry(place);
    }
    const double height = p.top() + p.bottom() + rows * tile.height() + std::max(0, rows - 1) * spacing();
    m_content->resize(static_cast<int>(m_available), static_cast<int>(std::ceil(height)));
    if (!m_options.scrollable)
        setFixedHeight(m_content->height());
    updateGeometry();
    if (m_sight)
        buildSeen();
}

void OmGridView::buildSeen()
{
    if (!m_builder || m_columns <= 0 || holdsFirstTiles())
        return;
    const QList<int> seen = unbuiltIn(m_sight->seen(m_content));
    for (const int i : seen)
        build(i);
    fitColumnsAfterBuilding(!seen.isEmpty());
}

// With firstAfterShow, the first tiles wait for a timer started at the grid's show: the layouts of the page
// in that turn give the grid its own width.
bool OmGridView::holdsFirstTiles()
{
    if (!m_options.firstAfterShow || m_firstTiles == FirstTiles::free)
        return false;
    if (m_firstTiles == FirstTiles::held && isVisible()) {
        m_firstTiles = FirstTiles::asked;
        m_firstSlice.start();
    }
    return true;
}

// Tiles that come into sight meanwhile join the next slice.
void OmGridView::buildFirstSlice()
{
    // The first tick lets the calls queued after the show run first: a scroll area around the grid shows its
    // scroll bar in one of them and narrows the grid, which would lay the tiles out again.
    if (m_firstTiles == FirstTiles::asked) {
        m_firstTiles = FirstTiles::building;
        m_firstSlice.start();
        return;
    }
    QElapsedTimer spent;
    spent.start();
    bool built = false;
    for (const int i : unbuiltIn(m_sight->seen(m_content))) {
        if (built && std::chrono::nanoseconds(spent.nsecsElapsed()) >= firstTilesSlice) {
            m_firstSlice.start();
            fitColumnsAfterBuilding(true);
            return;
        }
        build(i);
        built = true;
    }
    m_firstTiles = FirstTiles::free;
    fitColumnsAfterBuilding(built);
}

void OmGridView::build(int index)
{
    const QRect place = cell(index);
    QWidget* item = m_builder(index);
    m_items[index] = item;
    item->setParent(m_content);
    item->setFixedSize(place.size());
    item->setGeometry(place);
    item->show();
}

// The columns were counted before the new tiles were there: one whose content needs a wider cell takes
// columns away, as it would have with every tile built at once.
void OmGridView::fitColumnsAfterBuilding(bool built)
{
    if (built && fittingColumns(m_columns) < m_columns)
        relayout(m_available);
}

QList<int> OmGridView::unbuiltIn(const QRect& part) const
{
    QList<int> unbuilt;
    if (!m_builder || m_columns <= 0 || part.isEmpty())
        return unbuilt;
    const double pitch = tileSize().height() + spacing();
    const int first = std::max(0, static_cast<int>((part.top() - m_options.padding.top()) / pitch));
    const int last = static_cast<int>((part.bottom() - m_options.padding.top()) / pitch);
    const int end = std::min(static_cast<int>(m_items.size()), (last + 1) * m_columns);
    for (int i = first * m_columns; i < end; ++i) {
        if (!m_items[i] && cell(i).intersects(part))
            unbuilt.append(i);
    }
    return unbuilt;
}

// Only a painted cell is surely in sight: while a page is shown its layouts settle in several steps, and a
// grid that was placed while the page was hidden stands at its old place until then. The tiles come a turn
// later, so that the paint and the turn that showed the page do not wait for them.
void OmGridView::askFor(const QRect& painted)
{
    if (unbuiltIn(painted).isEmpty())
        return;
    const bool posted = !m_asked.isEmpty();
    m_asked |= painted;
    if (posted)
        return;
    foundation::postCall([self = QPointer(this)] {
        if (self)
            self->buildAsked();
    });
}

void OmGridView::buildAsked()
{
    const QRect asked = std::exchange(m_asked, {});
    QElapsedTimer own;
    own.start();
    bool built = false;
    for (const int i : unbuiltIn(asked)) {
        // A few milliseconds of tiles a turn, counted with the turn's earlier work; the others in the next
        // turns.
        const std::chrono::nanoseconds spent(own.nsecsElapsed());
        if (built
            && std::max(spent, foundation::postedTurnElapsed().value_or(spent))
                >= foundation::TimeSlice::defaultLength) {
            askFor(asked);
            break;
        }
        build(i);
        built = true;
    }
    fitColumnsAfterBuilding(built);
}

QSize OmGridView::sizeHint() const
{
    return m_content->size();
}

bool OmGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Paint)
        askFor(static_cast<QPaintEvent*>(event)->rect());
    return QScrollArea::eventFilter(watched, event);
}

void OmGridView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        relayout(OmResponsive::getCurrentWidth(this));
}

} // namespace ui

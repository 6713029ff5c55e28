/*
 * Lays tiles out in a wrapping grid and can put off making a tile until its cell comes into sight.
 * The tile list holds a null for each tile not yet built, so count and cell positions are settled
 * from the start. New tiles, a new cell size and a resize all go through place, which positions
 * the built tiles and then asks buildSeen for those still lacking. Depending on m_slicing, these
 * are built at once or in short slices driven by a single-shot timer.
 */
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"

#include "presentation/utils/om_widgets/sight_watch.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <utility>

namespace ui {
namespace {

// Half the usual slice: a slice may share its turn with a frame of the fade over the page, which paints the
// whole page into its picture.
constexpr std::chrono::milliseconds tileSlice { 2 };

} // namespace

WrappedTiles::WrappedTiles(double gap, QWidget* parent)
    : QWidget(parent)
    , m_gap(gap)
    , m_sight(new SightWatch(this, [this] { buildSeen(); }))
{
    // A timer, not a posted call: posted calls run back to back before timers and input get their turn.
    m_buildRest.setSingleShot(true);
    m_buildRest.setInterval(1);
    m_buildRest.setTimerType(Qt::PreciseTimer);
    connect(&m_buildRest, &QTimer::timeout, this, &WrappedTiles::buildSlice);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    // Makes layouts ask heightForWidth for the real width; sizeHint only gives the height for an
    // assumed one.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappedTiles::setTiles(const QList<QWidget*>& tiles)
{
    for (QWidget* old : std::as_const(m_tiles)) {
        if (old && !tiles.contains(old))
            old->hide();
    }
    // Ends deferred building: without a builder both buildSeen and a slice already waiting on the
    // timer return at once.
    m_builder = {};
    m_slicing = false;
    m_tiles = tiles;
    for (QWidget* tile : tiles)
        adopt(tile);
    place();
    updateGeometry();
}

void WrappedTiles::setTilesBuiltWhenSeen(qsizetype count, Builder builder)
{
    const QList<QWidget*> before = m_tiles;
    m_builder = std::move(builder);
    m_tiles = QList<QWidget*>(count, nullptr);
    // Placed before the old tiles are hidden, because this may already build. If the old tiles
    // were A and B and the builder hands out A again, A stays shown without a flicker and only B
    // is hidden.
    place();
    updateGeometry();
    for (QWidget* old : before) {
        if (old && !m_tiles.contains(old))
            old->hide();
    }
}

// The returned builder refers to the cache, which must outlive it. A widget is reused unchanged
// for its key, so the key must cover all that affects the tile's look, and keys must be unique:
// two entries with one key would share one widget.
WrappedTiles::Builder WrappedTiles::keptTiles(QList<KeptTile> tiles, QHash<QString, QWidget*>& cache)
{
    QSet<QString> keys;
    for (const KeptTile& tile : std::as_const(tiles))
        keys.insert(tile.key);
    for (auto kept = cache.begin(); kept != cache.end();) {
        if (keys.contains(kept.key())) {
            ++kept;
            continue;
        }
        // Deleted later, not now, since the grid may still list this tile until it gets the new
        // builder and hides the old ones.
        kept.value()->deleteLater();
        kept = cache.erase(kept);
    }
    return [tiles = std::move(tiles), &cache](qsizetype index) {
        const KeptTile& tile = tiles[index];
        QWidget* made = cache.value(tile.key);
        if (!made) {
            made = tile.make();
            cache.insert(tile.key, made);
        }
        return made;
    };
}

QList<QWidget*> WrappedTiles::tiles() const
{
    QList<QWidget*> built;
    for (QWidget* tile : m_tiles) {
        if (tile)
            built.append(tile);
    }
    return built;
}

void WrappedTiles::adopt(QWidget* tile)
{
    if (tile->parentWidget() != this)
        tile->setParent(this);
    // setParent hides a widget, and a reused tile may have been hidden when it was dropped, so it
    // has to be shown explicitly.
    tile->show();
}

void WrappedTiles::setTileSize(double minWidth, double maxWidth, double height)
{
    if (minWidth == m_minWidth && maxWidth == m_maxWidth && height == m_height)
        return;
    m_minWidth = minWidth;
    m_maxWidth = maxWidth;
    m_height = height;
    place();
    updateGeometry();
}

QSize WrappedTiles::tileSize() const
{
    if (m_height > 0) {
        const int columns = columnsFor(width());
        // The columns share the width evenly within the limits. With a width of 340, a gap of 10
        // and limits of 100 and 150 there are 3 columns, (340 - 20) / 3 is 106.67, and the cell
        // becomes 106 wide.
        const double fill = (width() - (columns - 1) * m_gap) / columns;
        return { static_cast<int>(std::clamp(fill, m_minWidth, m_maxWidth)), static_cast<int>(m_height) };
    }
    // The largest tile sets the cell, so that a tile with a badge keeps its own size.
    QSize largest;
    for (const QWidget* tile : m_tiles) {
        if (tile)
            largest = largest.expandedTo(tile->sizeHint());
    }
    return largest;
}

int WrappedTiles::columnsFor(int width) const
{
    const int tile = m_height > 0 ? static_cast<int>(m_minWidth) : tileSize().width();
    // Without a fixed size and without a built tile there is no width to divide by.
    if (tile <= 0)
        return 1;
    // The last column needs no gap after it, so one gap is added to the width: 320 with tiles of
    // 100 and a gap of 10 gives 330 / 110, 3 columns, while 319 gives 2. A grid narrower than one
    // tile still has one column.
    return std::max(1, static_cast<int>((width + m_gap) / (tile + m_gap)));
}

int WrappedTiles::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return 0;
    const qsizetype columns = columnsFor(width);
    // Rounds up, counting unbuilt tiles too: 7 tiles in 3 columns give (7 + 2) / 3, 3 rows. At a
    // tile height of 50 and a gap of 10 that is 150 + 20, 170 in all.
    const qsizetype rows = (m_tiles.size() + columns - 1) / columns;
    const int tileHeight = m_height > 0 ? static_cast<int>(m_height) : tileSize().height();
    return static_cast<int>(rows * tileHeight + (rows - 1) * m_gap);
}

QSize WrappedTiles::sizeHint() const
{
    const int width = std::max(narrowest(), 400);
    return { width, heightForWidth(width) };
}

QSize WrappedTiles::minimumSizeHint() const
{
    return { narrowest(), 0 };
}

int WrappedTiles::narrowest() const
{
    if (m_height > 0)
        return static_cast<int>(m_minWidth);
    return tileSize().width();
}

void WrappedTiles::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void WrappedTiles::place()
{
    const QSize tile = tileSize();
    const int columns = columnsFor(width());
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        if (m_tiles[index])
            putInCell(index, tile, columns);
    }
    // Moved cells can bring unbuilt tiles into sight.
    buildSeen();
}

QRect WrappedTiles::cell(qsizetype index, QSize tile, int columns) const
{
    const auto column = static_cast<int>(index % columns);
    const auto row = static_cast<int>(index / columns);
    return { QPoint(static_cast<int>(column * (tile.width() + m_gap)),
                 static_cast<int>(row * (tile.height() + m_gap))),
        tile };
}

void WrappedTiles::putInCell(qsizetype index, QSize tile, int columns)
{
    // A smaller tile sits at the bottom left of its cell, level with a tile whose badge takes room above.
    const QSize own = m_tiles[index]->maximumSize().boundedTo(tile);
    const QRect place = cell(index, tile, columns);
    // QRect::bottom() is the last row inside the rectangle, hence the 1. In a cell at y 60 with
    // height 50 it is 109, so a tile 40 high starts at 110 - 40, y 70.
    m_tiles[index]->setGeometry(place.x(), place.bottom() + 1 - own.height(), own.width(), own.height());
}

void WrappedTiles::buildSeen()
{
    if (!m_builder || !isVisible())
        return;
    // m_afterShow is used up by the first call that gets here while not slicing, and switches
    // slicing on.
    m_slicing = m_slicing || std::exchange(m_afterShow, false);
    // While the tiles come a slice a turn, tiles that come into sight meanwhile join the next slice.
    if (m_slicing) {
        // A running timer is left alone: starting it again would restart its wait, and frequent
        // calls could keep putting the slice off.
        if (!m_buildRest.isActive())
            m_buildRest.start();
        return;
    }
    buildInSight(false);
}

void WrappedTiles::buildSlice()
{
    // The builder may have been dropped or the grid hidden since the timer was started.
    if (m_builder && isVisible())
        buildInSight(true);
}

void WrappedTiles::buildInSight(bool sliced)
{
    const QRect view = m_sight->seen(this);
    const QSize tile = tileSize();
    const int columns = columnsFor(width());
    QElapsedTimer spent;
    spent.start();
    bool built = false;
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        if (m_tiles[index] || !cell(index, tile, columns).intersects(view))
            continue;
        // The first tile of a slice is built whatever it costs, so each slice makes progress. At
        // 1.5 ms a tile, two are built and the third waits, as 3 ms have then passed. The next
        // slice scans from the start and skips what is built.
        if (sliced && built && std::chrono::nanoseconds(spent.nsecsElapsed()) >= tileSlice) {
            m_buildRest.start();
            return;
        }
        built = true;
        // The builder must return a widget, since adopt uses it without a check.
        m_tiles[index] = m_builder(index);
        adopt(m_tiles[index]);
        putInCell(index, tile, columns);
    }
    // Reached only when nothing in sight is left to build; tiles that come into sight later are
    // then built at once.
    m_slicing = false;
}

} // namespace ui

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ui {

class SightWatch;

// Tiles in cells of one size (the largest tile's) in rows, as many to a row as the width takes, the rows as
// many as needed.
class WrappedTiles : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(qsizetype index)>;
    // A tile known by what it shows (its key), and how to make it.
    struct KeptTile
    {
        QString key;
        std::function<QWidget*()> make;
    };

    // A builder of `tiles`, each made once its cell comes into sight and kept in `cache` while what it shows
    // stays; the cached tiles of keys gone are deleted now.
    static Builder keptTiles(QList<KeptTile> tiles, QHash<QString, QWidget*>& cache);

    explicit WrappedTiles(double gap, QWidget* parent = nullptr);
    // Tiles as wide as the columns that fit at `minWidth` each make them (at most `maxWidth`), and this
    // high, instead of the first tile's own size.
    void setTileSize(double minWidth, double maxWidth, double height);

    // Shows these tiles in this order; tiles shown before and not named again are left to their owner,
    // hidden.
    void setTiles(const QList<QWidget*>& tiles);
    // Shows `count` tiles, each asked of `builder` only once its cell comes into the window's sight (scrolled
    // to, or the window grown): for rows of many tiles. Needs the tile size set. Tiles shown before and not
    // given again are left to their owner, hidden.
    void setTilesBuiltWhenSeen(qsizetype count, Builder builder);
    // For a row whose first showing is hidden by a fade's first frames: the tiles in sight when it first
    // shows are built from a short timer on, a few milliseconds a turn, so that the turn that shows the page
    // and the turns that build its tiles each leave input and timers their turn. Later tiles are built at
    // once: a turn later they would flash empty.
    void buildAfterFirstShow() { m_afterShow = true; }
    // The tiles built, in order.
    QList<QWidget*> tiles() const;
    qsizetype tileCount() const { return m_tiles.size(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize tileSize() const;
    int narrowest() const;
    int columnsFor(int width) const;
    void place();
    void buildSeen();
    void buildSlice();
    void buildInSight(bool sliced);
    void adopt(QWidget* tile);
    QRect cell(qsizetype index, QSize tile, int columns) const;
    void putInCell(qsizetype index, QSize tile, int columns);

    double m_gap;
    double m_minWidth = 0;
    double m_maxWidth = 0;
    double m_height = 0;
    // Null where a tile is not built yet.
    QList<QWidget*> m_tiles;
    Builder m_builder;
    SightWatch* m_sight;
    bool m_afterShow = false;
    // Shown for the first time, and the tiles in sight are not all built yet.
    bool m_slicing = false;
    QTimer m_buildRest;
};

} // namespace ui

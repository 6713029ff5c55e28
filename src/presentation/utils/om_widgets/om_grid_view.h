#pragma once

#include "presentation/utils/styles/om_responsive.h"

#include <QMargins>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <optional>

class QGridLayout;

namespace ui {

class SightWatch;

// The tile grid: a fixed number of columns from the grid's width and the tile width class, 15 x scale
// between tiles; the tiles share the grid's width and are as high as given, or as the aspect ratio gives
// when there is one. Not scrollable unless asked (it usually sits in an outer scroll view).
class OmGridView : public QScrollArea
{
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget*(int index)>;

    struct Options
    {
        std::optional<double> aspectRatio;
        QString key;
        QMargins padding;
        bool scrollable = false;
        OmGridViewTileWidth tileWidth = OmGridViewTileWidth::single;
        // Tiles are built once their cell comes into the window's sight (scrolled to, or the window grown),
        // not all at once: for grids of hundreds of tiles. item() is null for a tile not built yet.
        bool buildWhenSeen = false;
        // With buildWhenSeen, for a grid made while its page is hidden: tiles are built once their cell has
        // been painted, in later turns of the event loop (a few milliseconds of building each), not in the
        // turn that shows the page again: for a page that shows many other widgets at once, and where the
        // grid stands at an old place until the page's layouts settle. A grid made in sight builds as without
        // it.
        bool buildAfterPaint = false;
        // With buildWhenSeen, for the first grid of a page that is being shown: the first tiles come from a
        // short timer after the grid's show, once the page's layouts and the scroll bars around have given
        // the grid its own width, a few milliseconds of them a turn (built in the turn that shows the page,
        // they would lengthen it, at the window's width, and be laid out again); later ones as their cells
        // come into sight.
        bool firstAfterShow = false;
    };

    static OmGridView* builder(
        QWidget* context, ItemBuilder itemBuilder, int itemCount, double tileHeight, Options options);

    int columns() const { return m_columns; }
    QSizeF tileSize() const;
    int itemCount() const { return m_items.size(); }
    // Null for a tile that is not built yet (Options::buildWhenSeen).
    QWidget* item(int index) const { return m_items.value(index); }

    // Lays the tiles out again over the grid's own width; `width` (the window's) stands in for it until the
    // grid is laid out.
    void relayout(double width);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OmGridView(QList<QWidget*> items, double tileHeight, Options options, QWidget* parent);
    double tileWidth(int columns) const;
    int fittingColumns(int columns) const;
    QRect cell(int index) const;
    void buildSeen();
    bool holdsFirstTiles();
    void buildFirstSlice();
    void build(int index);
    void fitColumnsAfterBuilding(bool built);
    QList<int> unbuiltIn(const QRect& part) const;
    void askFor(const QRect& painted);
    void buildAsked();

    QList<QWidget*> m_items;
    ItemBuilder m_builder;
    SightWatch* m_sight = nullptr;
    // The part of the content painted with tiles missing, since the last build.
    QRect m_asked;
    enum class FirstTiles { held, asked, building, free };
    FirstTiles m_firstTiles = FirstTiles::held;
    QTimer m_firstSlice;
    double m_tileHeight;
    Options m_options;
    int m_columns = 0;
    double m_available = 0;
    QWidget* m_content;
};

} // namespace ui

#pragma once

#include <QList>
#include <QWidget>

namespace ui {

// Tiles in cells of one size (the largest tile's) in rows, as many to a row as the width takes, the rows as
// many as needed.
class WrappedTiles : public QWidget
{
    Q_OBJECT
public:
    explicit WrappedTiles(double gap, QWidget* parent = nullptr);
    // Tiles as wide as the columns that fit at `minWidth` each make them (at most `maxWidth`), and this
    // high, instead of the first tile's own size.
    void setTileSize(double minWidth, double maxWidth, double height);

    // Shows these tiles in this order; tiles shown before and not named again are left to their owner,
    // hidden.
    void setTiles(const QList<QWidget*>& tiles);
    const QList<QWidget*>& tiles() const { return m_tiles; }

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

    double m_gap;
    double m_minWidth = 0;
    double m_maxWidth = 0;
    double m_height = 0;
    QList<QWidget*> m_tiles;
};

} // namespace ui

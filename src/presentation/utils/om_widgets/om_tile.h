#pragma once

#include <QMarginsF>
#include <QWidget>
#include <optional>

namespace ui {

// The frame of every grid tile: a 2-px border of radius 6, darker when selected, around centred content.
class OmTile : public QWidget
{
    Q_OBJECT
public:
    OmTile(QWidget* child, bool isSelected, bool doubleColumn,
        std::optional<QMarginsF> padding = std::nullopt, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QColor borderColor() const;
    QMarginsF padding() const { return m_padding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
    QMarginsF m_padding;
};

} // namespace ui

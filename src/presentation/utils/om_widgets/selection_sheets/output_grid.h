#pragma once

#include <QList>
#include <QWidget>

namespace ui {

// The scrolling column of output tiles of a selection side sheet: each row a tile 80 x scale high and a
// 12 x scale gap.
class OutputGrid : public QWidget
{
    Q_OBJECT
public:
    OutputGrid(const QString& key, const QList<QWidget*>& tiles, QWidget* parent = nullptr);
};

} // namespace ui

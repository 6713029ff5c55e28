#pragma once

#include <QWidget>

namespace ui {

// The upper row of an assignment tile: the name, left, in the tile title style.
class AssignTileTitle : public QWidget
{
    Q_OBJECT
public:
    explicit AssignTileTitle(const QString& text, QWidget* parent = nullptr);
};

} // namespace ui

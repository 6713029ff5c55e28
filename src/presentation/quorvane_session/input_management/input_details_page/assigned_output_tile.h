#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QWidget>

namespace ui {

// One group or scene an input acts on: its name in at most two lines, and at the right a small icon with a
// count (a group's luminaires, a scene's groups), in a thin frame; it shimmers while loading.
class AssignedOutputTile : public QWidget
{
    Q_OBJECT
public:
    AssignedOutputTile(
        const QString& name, AppIcons icon, qsizetype count, bool loading, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui

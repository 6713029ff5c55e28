#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace ui {

// The scenes tab of the scenes overview.
class ScenesOverviewTab
{
public:
    // Opens the scenes screen's dialog that creates a scene.
    static QCoro::Task<> showCreateSceneDialog(QWidget* context);
};

} // namespace ui

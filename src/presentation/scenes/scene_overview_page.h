#pragma once

#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

class QStackedWidget;

namespace ui {

class CenteredTabBar;
class OmAppBarTitle;
class ScenesOverviewTab;
class ScheduleOverviewTab;

// The start page of the scenes tab: the scenes and the time schedules, each in a tab.
class SceneOverviewPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    explicit SceneOverviewPage(QWidget* parent = nullptr);

    CenteredTabBar* tabBar() const { return m_tabs; }
    ScenesOverviewTab* scenesTab() const { return m_scenes; }
    ScheduleOverviewTab* schedulesTab() const { return m_schedules; }

    void pageFocusGained() override;
    void pageFocusLost() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    // The tab shown now learns that the user sees it, the one left that the user no longer does.
    void switchTo(int index);

    OmAppBarTitle* m_title = nullptr;
    CenteredTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    ScenesOverviewTab* m_scenes = nullptr;
    ScheduleOverviewTab* m_schedules = nullptr;
    bool m_watching = false;
};

} // namespace ui

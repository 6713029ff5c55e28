#pragma once

#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class GetPhysicalDevicesCubit;
class GetUnassignedLightsCubit;
class StructureFilterCubit;
} // namespace app

namespace ui {

class OmAppBarTitle;
class OmFloatingActionButton;
class OmTabBar;

// The inputs overview as three tabs: luminaire groups, sensors and push-buttons. Only the shown tab exists;
// it has the focus while the view has it. The create-group button stands on the luminaire groups tab.
class InputOverviewLogical : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    static const QString lightGroupsTabKey;
    static const QString sensorsTabKey;
    static const QString switchesTabKey;

    // `parent` is the view that provides the page's holders.
    explicit InputOverviewLogical(QWidget* parent);
    ~InputOverviewLogical() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    int currentTab() const;
    QWidget* currentTabView() const { return m_tab; }
    bool showsCreateButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* body();
    void tabTapped(int index);
    void showTab(int index);
    void loadDevices();
    void loadUnassignedLights();

    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    std::shared_ptr<app::GetUnassignedLightsCubit> m_unassigned;
    OmAppBarTitle* m_title = nullptr;
    OmTabBar* m_tabBar = nullptr;
    OmFloatingActionButton* m_create = nullptr;
    QWidget* m_frame = nullptr;
    QVBoxLayout* m_tabArea = nullptr;
    QWidget* m_tab = nullptr;
    QString m_structureName;
    bool m_focused = false;
    bool m_unassignedAfterPaint = true;
};

} // namespace ui

#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/state/value_notifier.h"
#include "presentation/scenes/configuration/scene_configuration_tab.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QStackedWidget;

namespace app {
class SceneConfiguration;
class SceneConfigurationCubit;
} // namespace app

namespace ui {

class CenteredTabBar;
class EnabledArea;
class OmAppBarTitle;
class OmTab;
class OmTonalButton;

// What a scene does to one or more of its groups: presence detection, brightness and colour
// temperature, each in a tab. Every change is previewed on the luminaires at once and written into the
// scene only by Save; leaving with unsaved changes asks first.
class SceneConfigurationPage : public QWidget
{
    Q_OBJECT
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    SceneConfigurationPage(Groups currentGroups, domain::LightScene scene,
        std::shared_ptr<app::SceneConfigurationCubit> sceneUpdateParametersCubit, QWidget* parent = nullptr);

    // The group names by name and id, joined with ", ".
    static QString titleOf(const Groups& groups);

    OmTonalButton* saveButton() const { return m_save; }
    CenteredTabBar* tabBar() const { return m_tabs; }
    const std::shared_ptr<app::SceneConfiguration>& configuration() const { return m_model; }
    bool hasChanges() const;

    void back();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* body();
    void showTabPage(int index);
    void watch();
    void rebuild();
    void refreshBadges();
    static QCoro::Task<> save(QWidget* window, std::shared_ptr<app::SceneConfigurationCubit> cubit);

    Groups m_currentGroups;
    domain::LightScene m_scene;
    std::shared_ptr<app::SceneConfigurationCubit> m_cubit;
    std::shared_ptr<app::SceneConfiguration> m_model;
    std::shared_ptr<foundation::ValueNotifier<bool>> m_groupBusy
        = std::make_shared<foundation::ValueNotifier<bool>>(false);
    bool m_watching = false;
    OmAppBarTitle* m_title = nullptr;
    OmTonalButton* m_save = nullptr;
    EnabledArea* m_saveArea = nullptr;
    CenteredTabBar* m_tabs = nullptr;
    QList<OmTab*> m_tabLabels;
    QStackedWidget* m_stack = nullptr;
    std::optional<SceneConfigurationTab::Services> m_services;
    // The page of each tab, once made.
    std::array<SceneConfigurationTab*, 3> m_pages {};
};

} // namespace ui

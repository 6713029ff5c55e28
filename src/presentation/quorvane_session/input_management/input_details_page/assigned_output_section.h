#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "presentation/utils/om_widgets/tiles/om_assign_entities_header.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class InputAssignmentCubit;
class SelectedGroupsCubit;
class SelectedScenesCubit;
} // namespace app

namespace ui {

// The groups or scenes an input acts on, and the side sheet in which they are chosen: once the sheet has
// closed, in whatever way, the sheet's selection is stored as the input's outputs.
class AssignedOutputSection : public QWidget
{
    Q_OBJECT
public:
    explicit AssignedOutputSection(QWidget* parent);

    // `offered`: the groups the sheet offers besides the assigned ones.
    void render(AssignedEntitiesType type, QList<domain::Group> groups, QList<domain::LightScene> scenes,
        QList<domain::Group> offered, bool loading);

private:
    QWidget* buildList() const;
    void openSheet();
    static QCoro::Task<> chooseGroups(QPointer<AssignedOutputSection> self);
    static QCoro::Task<> chooseScenes(QPointer<AssignedOutputSection> self);

    std::shared_ptr<app::InputAssignmentCubit> m_assignment;
    std::shared_ptr<app::SelectedGroupsCubit> m_selectedGroups;
    std::shared_ptr<app::SelectedScenesCubit> m_selectedScenes;
    AssignedEntitiesType m_type = AssignedEntitiesType::groups;
    QList<domain::Group> m_groups;
    QList<domain::LightScene> m_scenes;
    QList<domain::Group> m_offered;
    bool m_loading = false;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

} // namespace ui

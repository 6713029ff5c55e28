#pragma once

#include "application/light_management/selection_cubits/selected_scenes_cubit.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

namespace ui {

// The scenes an input can call, as tiles that toggle them in the opener's selection; two scenes that set the
// same group are never selected together (a notice explains why). The list follows the scene list, the
// session's structure filter and the selection.
class SceneSelectionSideSheet : public QWidget
{
    Q_OBJECT
public:
    using Scenes = foundation::OrderedSet<domain::LightScene>;

    explicit SceneSelectionSideSheet(
        std::shared_ptr<app::SelectedScenesCubit> selectedScenesCubit, QWidget* parent = nullptr);

    static QCoro::Task<> open(QWidget* context, std::shared_ptr<app::SelectedScenesCubit> selectedScenesCubit,
        std::function<void()> onFocusLost = {});

    // Selects `scene` unless a selected scene sets one of its groups; a selected scene is always deselected.
    // False when the selection was refused.
    static bool toggleWithoutConflict(app::SelectedScenesCubit& selection, const domain::LightScene& scene);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* content();
    QWidget* noSceneOutputs();
    QWidget* grid(const Scenes& scenes);
    void tapped(const domain::LightScene& scene);

    std::shared_ptr<app::SelectedScenesCubit> m_selected;
    bool m_watching = false;
    QWidget* m_content = nullptr;
};

} // namespace ui

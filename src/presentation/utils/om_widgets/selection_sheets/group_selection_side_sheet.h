#pragma once

#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace ui {

// The luminaire groups an input can drive, as tiles that toggle them in the opener's selection. The list
// follows the group list, the session's structure filter and the selection; when nothing is offered, an
// information tile explains why and leads to where groups are created.
class GroupSelectionSideSheet : public QWidget
{
    Q_OBJECT
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    // Without `shownGroups` every available group is offered.
    GroupSelectionSideSheet(std::shared_ptr<app::SelectedGroupsCubit> selectedGroupsCubit,
        std::optional<Groups> shownGroups = std::nullopt, QWidget* parent = nullptr);

    // Opens the sheet under its header with the compact structure filter over the page `context` stands in,
    // and ends when it has closed.
    static QCoro::Task<> open(QWidget* context, std::shared_ptr<app::SelectedGroupsCubit> selectedGroupsCubit,
        std::optional<Groups> shownGroups = std::nullopt, std::function<void()> onFocusLost = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* content();
    QWidget* noGroupOutputs();
    QWidget* grid(const Groups& groups);

    std::shared_ptr<app::SelectedGroupsCubit> m_selected;
    std::optional<Groups> m_shownGroups;
    bool m_watching = false;
    QWidget* m_content = nullptr;
};

} // namespace ui

#pragma once

#include "application/light_management/group_management/group_state.h"
#include "application/light_management/selection_cubits/selection_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/quorvane_session/dashboard_page/bottom_sheets/light_control_bottom_sheet.h"

#include <QWidget>

namespace app {
class SelectedGroupsCubit;
}

namespace ui {

class OmGridView;

// The dashboard's groups as tiles with a switch each. A tap selects a loaded group, and the first selected
// group opens the light control sheet; closing the sheet ends the selection.
class GroupList : public QWidget
{
    Q_OBJECT

public:
    struct Holders
    {
        std::shared_ptr<app::SelectedGroupsCubit> selection;
        LightControlBottomSheet::Holders sheet;
    };

    GroupList(Holders holders, QWidget* parent = nullptr);
    ~GroupList() override;

    void setGroupStates(QList<app::GroupState> states);
    const QList<domain::Group>& selection() const { return m_selection; }
    bool isSheetOpen() const { return m_sheetOpen; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* tile(int index);
    void selectionChanged(const app::SelectionState<domain::Group>& state);
    void openSheet(const domain::Group& group);
    void sheetClosed();

    Holders m_holders;
    QList<app::GroupState> m_states;
    QList<domain::Group> m_selection;
    bool m_sheetOpen = false;
    OmGridView* m_grid = nullptr;
    foundation::StreamSubscription m_selectionStates;
};

} // namespace ui

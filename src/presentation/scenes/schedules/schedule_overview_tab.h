#pragma once

#include "domain/light_management/schedule/schedule.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class ScheduleOverviewCubit;
struct ScheduleOverviewState;
} // namespace app

namespace ui {

class CenteredWrap;
class OmPageContainer;

// The schedules tab of the scenes overview: the schedules as tiles with their on/off switches; a tap
// opens one, a long press selects schedules for deletion, the floating button creates one.
class ScheduleOverviewTab : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    explicit ScheduleOverviewTab(QWidget* parent = nullptr);

    // The tile width for a window of that width: the whole width on phones, else a third of the width
    // without the wrap padding, or half of it when a third is below 230.
    static double tileWidth(QSizeF window, double wrapPadding);

    CenteredWrap* wrap() const { return m_wrap; }
    bool isSheetOpen() const { return m_sheet && !m_sheet->isClosing(); }

    void pageFocusLost() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame();
    void watch();
    void render(const app::ScheduleOverviewState& state);
    QWidget* tileArea(const app::ScheduleOverviewState& state);
    QWidget* tiles(const QList<domain::Schedule>& schedules, const app::ScheduleOverviewState& state);
    void tapped(const domain::Schedule& schedule);
    void followSelection(const app::ScheduleOverviewState& state);
    void openSheet();
    void closeSheet();
    QCoro::Task<> createSchedule();
    QCoro::Task<> deleteSelection();
    std::shared_ptr<app::ScheduleOverviewCubit> overview() const;

    bool m_hadSelection = false;
    QVBoxLayout* m_scrollLayout = nullptr;
    QWidget* m_body = nullptr;
    CenteredWrap* m_wrap = nullptr;
    OmPageContainer* m_frame = nullptr;
    QPointer<OmOverlayRoute> m_sheet;
};

} // namespace ui

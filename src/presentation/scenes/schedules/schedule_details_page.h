#pragma once

#include "domain/light_management/schedule/schedule.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class ScheduleDetailsCubit;
struct ScheduleDetailsState;
} // namespace app

namespace ui {

class OmAppBarTitle;

// One schedule: its events, one row each with icon, time, weekdays and scene. The schedule is renamed or
// deleted from its menu, an event from its row's menu; a row opens the event, the floating button a new
// one.
class ScheduleDetailsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleDetailsPage(domain::Schedule schedule, QWidget* parent = nullptr);

    QCoro::Task<> openMenu();
    QCoro::Task<> openEventMenu(domain::ScheduleEntry entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render(const app::ScheduleDetailsState& state);
    QWidget* events(const app::ScheduleDetailsState& state);
    QWidget* row(const domain::ScheduleEntry& entry, int index);
    void openEvent(std::optional<domain::ScheduleEntry> entry);
    QCoro::Task<> rename();
    QCoro::Task<> deleteSchedule();
    void leave();
    std::shared_ptr<app::ScheduleDetailsCubit> details() const;

    domain::Schedule m_schedule;
    bool m_watching = false;
    OmAppBarTitle* m_title = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace ui

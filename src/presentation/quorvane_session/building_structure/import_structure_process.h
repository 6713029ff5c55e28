#pragma once

#include "application/light_management/building_structure/import/building_structure_file_import_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace app {
class BuildingStructureFileImportCubit;
}

namespace ui {

// The import of a light plan as a view around the page that asks for it: on an ImportStructureNotification
// from below it lets the user pick files, waits while they are searched and read, lets the user choose among
// several plans, tells failures and warnings, and hands a read plan with its building to `onResult` while it
// is still shown.
class ImportStructureProcess : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*()>;
    using OnResult = std::function<void(
        QWidget* context, const domain::ImportResult& result, const domain::Building& building)>;

    ImportStructureProcess(std::shared_ptr<app::BuildingStructureFileImportCubit> cubit, OnResult onResult,
        Builder builder, QWidget* parent = nullptr);

    // What the notification starts.
    void startImport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void handle(const app::BuildingStructureFileImportState& state);
    void showWaiting(const QString& text);
    void closeWaiting();
    void showChoice(const domain::ImportTasks& tasks);
    void showFailure(const QString& text);
    void showWarningsThenResult(const app::BuildingStructureFileImportState::Success& success);
    static QWidget* warningList(const app::BuildingStructureFileImportState::Success& success);

    std::shared_ptr<app::BuildingStructureFileImportCubit> m_cubit;
    OnResult m_onResult;
    bool m_listening = false;
    bool m_waitingShown = false;
    QPointer<QWidget> m_waiting;
    foundation::StreamSubscription m_states;
};

} // namespace ui

#pragma once

#include "application/quorvane_system/firmware_update/firmware_download_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <memory>

class QVBoxLayout;

namespace app {
class FirmwareDownloadCubit;
}

namespace ui {

// Which controller firmware lies on this computer and which the portal offers, its download with progress
// and the download's result. Renders every state of the application-wide download holder; only "Back"
// closes it.
class FirmwareDownloadDialog : public OmBaseDialog
{
    Q_OBJECT

public:
    explicit FirmwareDownloadDialog(
        std::shared_ptr<app::FirmwareDownloadCubit> cubit, QWidget* parent = nullptr);

    // Opens the dialog over the context's window with the holder the context's view tree provides.
    static QCoro::Task<> open(QWidget* context);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const app::FirmwareDownloadState& state);
    QWidget* contentOf(const app::FirmwareDownloadState& state);
    QWidget* firmwareTable(const app::FirmwareAvailability& wifi, const app::FirmwareAvailability& apex);
    QWidget* progressContent(int progress);
    QWidget* finishedContent();
    QWidget* failedContent();
    bool isPortrait() const;

    std::shared_ptr<app::FirmwareDownloadCubit> m_cubit;
    foundation::StreamSubscription m_states;
    QVBoxLayout* m_host;
    QWidget* m_shown = nullptr;
    bool m_portrait = false;
};

} // namespace ui

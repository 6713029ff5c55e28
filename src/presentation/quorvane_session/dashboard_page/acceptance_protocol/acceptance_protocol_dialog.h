#pragma once

#include "application/light_management/acceptance_protocol/acceptance_protocol_state.h"
#include "domain/acceptance_protocol/acceptance_protocol_meta_data.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <memory>

namespace app {
class AcceptanceProtocolCubit;
}

namespace ui {

class OmButton;
class OmLabel;
class OmLinearProgressIndicator;

// Has the report written for the page's texts and shows how far it is: the percentage while the
// controller is read, "Completed" under the report's name once the file is written. Share closes it with true
// once the file is there; Cancel stops the reading and closes it without a result. A run that failed shows
// why. The run starts when the dialog first shows.
class AcceptanceProtocolDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    AcceptanceProtocolDialog(domain::AcceptanceProtocolMetaData texts,
        std::shared_ptr<app::AcceptanceProtocolCubit> cubit, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    void render(const app::AcceptanceProtocolState& state);
    void showRunning(bool running);
    void cancel();

    domain::AcceptanceProtocolMetaData m_texts;
    std::shared_ptr<app::AcceptanceProtocolCubit> m_cubit;
    OmLinearProgressIndicator* m_bar = nullptr;
    OmLabel* m_progressText = nullptr;
    OmLabel* m_failure = nullptr;
    OmButton* m_share = nullptr;
    int m_progress = 0;
    bool m_finished = false;
    bool m_started = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui

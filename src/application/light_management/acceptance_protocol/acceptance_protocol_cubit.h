#pragma once

#include "application/light_management/acceptance_protocol/acceptance_protocol_state.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace domain {
class AcceptanceProtocolCreator;
class AcceptanceProtocolDataFetcher;
class Share;
} // namespace domain

namespace app {

// Writes the acceptance report in two stages, gathering the controller's data (with its progress, which
// can be cancelled) and writing the PDF, and shares the written file.
class AcceptanceProtocolCubit : public foundation::Cubit<AcceptanceProtocolState>
{
public:
    AcceptanceProtocolCubit(std::shared_ptr<domain::AcceptanceProtocolDataFetcher> fetcher,
        std::shared_ptr<domain::AcceptanceProtocolCreator> creator, std::shared_ptr<domain::Share> share);

    // The header texts: the building name or reference number, the commissioning engineer, the buyer who
    // accepts the installation and a comment (may be empty). A run that gathered nothing (cancelled, or
    // another gathering of the fetcher was running) writes nothing; a failed one ends in the failure state.
    QCoro::Task<> startCreatePdf(QString object, QString engineerName, QString accepterName, QString comment);
    // Stops the gathering; a PDF already being written is still written.
    QCoro::Task<> cancel();
    // Hands the last written file to the share sheet; nothing without one.
    QCoro::Task<> share(QRect origin);
    void resetState();
    void close() override;

    // The last written report, none before the first.
    const std::optional<QString>& filePath() const { return m_filePath; }

private:
    void fail(const std::exception_ptr& error);

    std::shared_ptr<domain::AcceptanceProtocolDataFetcher> m_fetcher;
    std::shared_ptr<domain::AcceptanceProtocolCreator> m_creator;
    std::shared_ptr<domain::Share> m_share;
    std::optional<QString> m_filePath;
    std::optional<foundation::StreamSubscription> m_progress;
    // Progress is shown from a start until its gathering ended or was cancelled: percentages that are
    // delivered later belong to no run on screen.
    bool m_showProgress = false;
};

} // namespace app

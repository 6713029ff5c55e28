/*
 * Runs the report as one coroutine: the fetcher gathers the data, the creator writes the document
 * from it, and the resulting path is kept for share(). Update states carry the progress, and
 * m_showProgress decides whether the fetcher's percentages reach them. Each wait in a run is
 * followed by a QPointer check that ends it if the cubit is gone. Exceptions of both stages arrive
 * as values through attempt(), and fail() logs them and emits the failure state.
 */
#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"

#include "domain/acceptance_protocol/acceptance_protocol_creator.h"
#include "domain/acceptance_protocol/acceptance_protocol_data_fetcher.h"
#include "domain/light_management/domain_error/domain_error_of.h"
#include "domain/platform/share.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/zero_pause.h"
#include "misc/logger.h"

#include <QPointer>

namespace app {
AcceptanceProtocolCubit::AcceptanceProtocolCubit(
    std::shared_ptr<domain::AcceptanceProtocolDataFetcher> fetcher,
    std::shared_ptr<domain::AcceptanceProtocolCreator> creator, std::shared_ptr<domain::Share> share)
    : Cubit(AcceptanceProtocolState(AcceptanceProtocolState::Initial {}))
    , m_fetcher(std::move(fetcher))
    , m_creator(std::move(creator))
    , m_share(std::move(share))
{
}

QCoro::Task<> AcceptanceProtocolCubit::startCreatePdf(
    QString object, QString engineerName, QString accepterName, QString comment)
{
    emit(AcceptanceProtocolState(AcceptanceProtocolState::Update { 0, false }));
    m_showProgress = true;
    // Subscribed once and kept for later runs, so a second start does not deliver each percentage
    // twice.
    if (!m_progress) {
        m_progress = m_fetcher->progress().listen([this](int percent) {
            if (m_showProgress)
                emit(AcceptanceProtocolState(AcceptanceProtocolState::Update { percent, false }));
        });
    }
    QPointer self(this);
    auto gathering = foundation::attempt(m_fetcher->fetchData());
    const foundation::Attempt<std::monostate> gathered = co_await std::move(gathering);
    if (!self)
        co_return;
    // Percentages the gathering published are delivered after the step that ended it; they come first.
    co_await foundation::zeroPause();
    if (!self)
        co_return;
    if (gathered.failed()) {
        fail(gathered.error);
        co_return;
    }
    // Neither error nor data: no state is emitted here, since for a cancelled run cancel() emits
    // the reset.
    if (!m_fetcher->data())
        co_return;
    // Off before the 100 is emitted, so a late percentage cannot pull the display back.
    m_showProgress = false;
    emit(AcceptanceProtocolState(AcceptanceProtocolState::Update { 100, false }));
    auto writing = foundation::attempt(m_creator->createDocument(*m_fetcher->data(),
        domain::AcceptanceProtocolMetaData { object, engineerName, accepterName, comment }));
    const foundation::Attempt<QString> written = co_await std::move(writing);
    if (!self)
        co_return;
    if (written.failed()) {
        fail(written.error);
        co_return;
    }
    // Stored before the emit, so a listener that sees done can share at once. A later run that
    // fails leaves this path in place.
    m_filePath = *written.value;
    emit(AcceptanceProtocolState(AcceptanceProtocolState::Update { 100, true }));
}

QCoro::Task<> AcceptanceProtocolCubit::cancel()
{
    // Turned off before the wait, so percentages that arrive while the fetcher stops are not
    // shown.
    m_showProgress = false;
    QPointer self(this);
    auto cancelling = m_fetcher->cancel();
    co_await std::move(cancelling);
    if (self)
        emit(AcceptanceProtocolState(AcceptanceProtocolState::Update { 0, false }));
}

QCoro::Task<> AcceptanceProtocolCubit::share(QRect origin)
{
    if (!m_filePath)
        co_return;
    auto sharing = m_share->shareFiles({ *m_filePath }, origin);
    co_await std::move(sharing);
}

void AcceptanceProtocolCubit::resetState()
{
    emit(AcceptanceProtocolState(AcceptanceProtocolState::Initial {}));
}

void AcceptanceProtocolCubit::close()
{
    // Dropped before the base closes, so the listener does not emit on a closed cubit.
    m_progress.reset();
    Cubit::close();
}

void AcceptanceProtocolCubit::fail(const std::exception_ptr& error)
{
    m_showProgress = false;
    foundation::log(
        QStringLiteral("Writing the acceptance report failed: ") + foundation::exceptionText(error),
        foundation::LogLevel::warning);
    emit(AcceptanceProtocolState(AcceptanceProtocolState::Failure { domain::domainErrorOf(error) }));
}

} // namespace app

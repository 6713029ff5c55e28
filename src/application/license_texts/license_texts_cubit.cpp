#include "application/license_texts/license_texts_cubit.h"

#include "domain/platform/license_texts_adapter.h"
#include "domain/platform/share.h"

#include <QPointer>

namespace app {

LicenseTextsCubit::LicenseTextsCubit(
    std::shared_ptr<domain::LicenseTextsAdapter> adapter, std::shared_ptr<domain::Share> share)
    : Cubit(LicenseTextsState(LicenseTextsState::Initial {}))
    , m_adapter(std::move(adapter))
    , m_share(std::move(share))
{
}

// The adapter answers one nameless entry when it could not read the texts.
QCoro::Task<> LicenseTextsCubit::getLicenseTexts()
{
    if (state().is<LicenseTextsState::Initial>())
        emit(LicenseTextsState(LicenseTextsState::Loading {}));
    QPointer self(this);
    auto reading = m_adapter->getLicenseTexts();
    QList<domain::LicenseContent> licenses = co_await std::move(reading);
    if (!self)
        co_return;
    if (licenses.isEmpty() || licenses.first().name.isEmpty())
        emit(LicenseTextsState(LicenseTextsState::Failure {}));
    else
        emit(LicenseTextsState(LicenseTextsState::Finished { std::move(licenses) }));
}

QCoro::Task<> LicenseTextsCubit::shareFirmwareLicensesFile(QRect origin)
{
    // The holder may close while the copy is made; the share sheet is held here.
    const std::shared_ptr<domain::Share> share = m_share;
    auto copying = m_adapter->getFirmwareLicensesFile();
    const QString path = co_await std::move(copying);
    auto sharing = share->shareFiles({ path }, origin);
    co_await std::move(sharing);
}

} // namespace app

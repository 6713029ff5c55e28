#pragma once

#include "application/license_texts/license_texts_state.h"
#include "foundation/state/cubit.h"

#include <QRect>

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class LicenseTextsAdapter;
class Share;
} // namespace domain

namespace app {

// The licence texts of the application and the sharing of the firmware's licence archive.
class LicenseTextsCubit : public foundation::Cubit<LicenseTextsState>
{
public:
    LicenseTextsCubit(
        std::shared_ptr<domain::LicenseTextsAdapter> adapter, std::shared_ptr<domain::Share> share);

    QCoro::Task<> getLicenseTexts();
    // Hands a copy of the archive to the share sheet, which points at `origin`; failures reach the caller.
    QCoro::Task<> shareFirmwareLicensesFile(QRect origin);

private:
    std::shared_ptr<domain::LicenseTextsAdapter> m_adapter;
    std::shared_ptr<domain::Share> m_share;
};

} // namespace app

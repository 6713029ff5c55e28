#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace domain {

class QuorvaneConnectionAdapter;
class QuorvaneManagementAdapter;

class QuorvaneManagementService
{
public:
    QuorvaneManagementService(std::shared_ptr<QuorvaneConnectionAdapter> connectionAdapter,
        std::shared_ptr<QuorvaneManagementAdapter> managementAdapter);

    // Resets the controller after checking the user's password against the login's, then ends the session.
    // A wrong password gives InputError (password `wrong`) and sends nothing; a failure on the way gives its
    // DomainErrorException (technicalError for any other failure). The session then stays.
    QCoro::Task<> resetQuorvaneToFactorySettings(QString password);

private:
    std::shared_ptr<QuorvaneConnectionAdapter> m_connectionAdapter;
    std::shared_ptr<QuorvaneManagementAdapter> m_managementAdapter;
};

} // namespace domain

/*
 * Pins the English wording shown for session errors, failed tasks, refused passwords and
 * addresses, and refused names. Two switch functions hold the expected title and message of each
 * communication error, and both the session test and the failed-task test read them, so a change
 * of wording there moves both. The other expectations sit in tables inside the tests, whose loops
 * stream the enum's text into the assertions so that a failing row can be told apart. The texts
 * under test come from one shared set of English localizations.
 */
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/communication/communication_error_exception.h"
#include "domain/quorvane_system/error_handling/session_error.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/errors/error_content.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/errors/name_validity_error_message.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using domain::CommunicationError;
using domain::ErrorGroup;
using domain::ErrorLevel;
using domain::InputErrorReason;
using domain::NameValidity;

// The lookup runs on the first call, and the static keeps its result until the program ends, so
// the returned reference stays valid from test to test.
const l10n::AppLocalizations& english()
{
    static const auto texts = l10n::lookupAppLocalizations(QStringLiteral("en"));
    return *texts;
}

// Written out by hand: a new enum value is tested by the loops below only once it is entered here.
const QList<CommunicationError> allCommunicationErrors { CommunicationError::none,
    CommunicationError::requestError, CommunicationError::badRequest, CommunicationError::insufficientRights,
    CommunicationError::notFound, CommunicationError::noAnswer, CommunicationError::invalidAnswer,
    CommunicationError::missingInformation, CommunicationError::configurationForbidden,
    CommunicationError::technicalError, CommunicationError::crashed, CommunicationError::foreignConfiguration,
    CommunicationError::unknown };

// The title code and the message of every communication error, as the user reads them.
QString expectedTitle(CommunicationError error)
{
    // Five of the listed errors have no case of their own and read as U1: none, requestError,
    // insufficientRights, technicalError and unknown. A value added to the enum lands there too,
    // without a compiler warning, because of the default.
    switch (error) {
    case CommunicationError::crashed:
        return QStringLiteral("Communication with Quorvane failed (C1)");
    // No answer and not found share code C2, and expectedMessage gives them the same advice as
    // well.
    case CommunicationError::noAnswer:
    case CommunicationError::notFound:
        return QStringLiteral("Communication with Quorvane failed (C2)");
    case CommunicationError::invalidAnswer:
        return QStringLiteral("Communication with Quorvane failed (C3)");
    case CommunicationError::missingInformation:
        return QStringLiteral("Communication with Quorvane failed (C4)");
    case CommunicationError::badRequest:
        return QStringLiteral("Communication with Quorvane failed (C5)");
    case CommunicationError::configurationForbidden:
        return QStringLiteral("Communication with Quorvane failed (C6)");
    case CommunicationError::foreignConfiguration:
        return QStringLiteral("The configuration has changed in the meantime (C7)");
    default:
        return QStringLiteral("A problem has occurred (U1)");
    }
}

// Names the same eight errors as expectedTitle, so a title with code U1 goes together with the
// general advice of the default. An error that gets a title of its own there needs a look here
// too.
QString expectedMessage(CommunicationError error)
{
    switch (error) {
    case CommunicationError::foreignConfiguration:
        return QStringLiteral("The system is configured by several people, please consult with each other.");
    case CommunicationError::noAnswer:
    case CommunicationError::notFound:
        return QStringLiteral("Please try again or briefly disconnect the power supply.");
    case CommunicationError::badRequest:
        return QStringLiteral("Please try again.");
    case CommunicationError::configurationForbidden:
        return QStringLiteral("Please try again or perform a hardware reset.");
    case CommunicationError::crashed:
        return QStringLiteral("Quorvane has restarted. Please wait a moment and try again.");
    case CommunicationError::invalidAnswer:
        return QStringLiteral("Quorvane sent an answer that could not be read. Please try again.");
    case CommunicationError::missingInformation:
        return QStringLiteral("Information required by Quorvane was missing. Please reload and try again.");
    default:
        return QStringLiteral("Please try again and check the configuration.");
    }
}

TEST(ErrorContent, EveryCommunicationErrorAtEveryLevel)
{
    for (const CommunicationError error : allCommunicationErrors) {
        for (const ErrorLevel level : { ErrorLevel::none, ErrorLevel::warning, ErrorLevel::critical }) {
            const domain::SessionError session(level, ErrorGroup::communication, error);
            // The level alone decides whether there is text: a crash at level none gives two
            // blanks, while at warning and critical it reads the same. CommunicationError::none is
            // no exception, as at warning it still shows the U1 title and the general advice.
            const bool shown = level != ErrorLevel::none;
            EXPECT_EQ(
                ErrorContent::getErrorTitle(session, english()), shown ? expectedTitle(error) : QString())
                << domain::toText(error) << " " << domain::toText(level);
            EXPECT_EQ(
                ErrorContent::getErrorMessage(session, english()), shown ? expectedMessage(error) : QString())
                << domain::toText(error) << " " << domain::toText(level);
        }
    }
}

// A failed task always shows a title and a message, whatever the failure and even where a session would
// rate its communication error below a warning.
TEST(FailureContent, EveryFailureReadsAsItsCommunicationErrorOrAsAnUnknownProblem)
{
    for (const CommunicationError error : allCommunicationErrors) {
        // The exception is wrapped as its concrete type, since make_exception_ptr copies by static
        // type and a base type would lose the communication error. No level goes in, so even
        // CommunicationError::none must give the U1 texts and not blanks.
        const FailureContent content = FailureContent::of(
            std::make_exception_ptr(domain::CommunicationErrorException(error)), english());
        EXPECT_EQ(content.title, expectedTitle(error)) << domain::toText(error);
        EXPECT_EQ(content.message, expectedMessage(error)) << domain::toText(error);
    }
    // Three failures that carry no communication error: another domain exception, a standard
    // exception and a null pointer. The null one matters because rethrowing it is undefined
    // behaviour, so it has to be told apart before any rethrow. The text "broken" must not reach
    // the user.
    const std::exception_ptr others[] {
        std::make_exception_ptr(domain::DomainErrorException(domain::DomainError::technicalError)),
        std::make_exception_ptr(std::runtime_error("broken")),
        std::exception_ptr(),
    };
    for (const std::exception_ptr& failure : others) {
        const FailureContent content = FailureContent::of(failure, english());
        EXPECT_EQ(content.title, QStringLiteral("A problem has occurred (U1)"));
        EXPECT_EQ(content.message, QStringLiteral("Please try again and check the configuration."));
    }
}

// One error group with the texts expected at warning and critical; at level none the test expects
// blanks instead.
struct GroupCase
{
    ErrorGroup group;
    std::optional<CommunicationError> error;
    QString title;
    QString message;
};

TEST(ErrorContent, EveryGroupAtEveryLevel)
{
    // Firmware, unknown and communication without an error have a title but no message, unlike
    // CommunicationError::unknown in the communication group, which also gets advice. The unknown
    // group carries a crash on purpose: its title must stay U1 and not become C1, so the error
    // counts only inside its own group.
    const QList<GroupCase> cases {
        { ErrorGroup::connection, std::nullopt, QStringLiteral("A network problem has occurred (N1)"),
            QStringLiteral("Please check the WLAN settings.") },
        { ErrorGroup::none, std::nullopt, QString(), QString() },
        { ErrorGroup::firmware, std::nullopt, QStringLiteral("A problem has occurred (U1)"), QString() },
        { ErrorGroup::unknown, CommunicationError::crashed, QStringLiteral("A problem has occurred (U1)"),
            QString() },
        { ErrorGroup::communication, std::nullopt, QStringLiteral("A problem has occurred (U1)"), QString() },
    };
    for (const GroupCase& c : cases) {
        for (const ErrorLevel level : { ErrorLevel::none, ErrorLevel::warning, ErrorLevel::critical }) {
            const domain::SessionError session(level, c.group, c.error);
            const bool shown = level != ErrorLevel::none;
            EXPECT_EQ(ErrorContent::getErrorTitle(session, english()), shown ? c.title : QString())
                << domain::toText(c.group) << " " << domain::toText(level);
            EXPECT_EQ(ErrorContent::getErrorMessage(session, english()), shown ? c.message : QString())
                << domain::toText(c.group) << " " << domain::toText(level);
        }
    }
    // Asked directly for no error at all, the lookup gives a blank and not the general advice,
    // which agrees with the last row of the table.
    EXPECT_EQ(ErrorContent::getCommunicationErrorMessage(std::nullopt, english()), QString());
}

// An empty optional stands for no message at all. It does not compare equal to an empty string, so
// a blank text in its place would fail.
struct ReasonCase
{
    InputErrorReason reason;
    std::optional<QString> password;
    std::optional<QString> address;
};

TEST(ErrorContent, EveryInputErrorReason)
{
    const QString unknown = QStringLiteral("Unknown error");
    const QString invalidAddress = QStringLiteral("Invalid IP address");
    // The same reason can read differently for the two fields: a password that is too short has
    // its own text where the address falls back to the unknown error, and an empty address reads
    // like an invalid one. The tooShort text is taken from the localizations, so that row checks
    // which text is chosen and not its wording.
    const QList<ReasonCase> cases {
        { InputErrorReason::none, std::nullopt, std::nullopt },
        { InputErrorReason::tooShort, english().connection_modal_error_password_too_short(), unknown },
        { InputErrorReason::tooLong, unknown, unknown },
        { InputErrorReason::empty, QStringLiteral("Blank password"), invalidAddress },
        { InputErrorReason::invalid, unknown, invalidAddress },
        { InputErrorReason::wrong, QStringLiteral("User name or password incorrect"),
            QStringLiteral("Access data (IP or password) not correct") },
    };
    for (const ReasonCase& c : cases) {
        EXPECT_EQ(ErrorContent::passwordMessage(c.reason, english()), c.password) << domain::toText(c.reason);
        EXPECT_EQ(ErrorContent::addressMessage(c.reason, english()), c.address) << domain::toText(c.reason);
    }
}

TEST(NameValidityErrorMessage, OneLinePerRefusal)
{
    // A name not yet judged and an allowed one both give no line, and each of the four refusals
    // gives its own. The doubled backslash in the source is a single one on screen.
    const QList<std::pair<NameValidity, std::optional<QString>>> cases {
        { NameValidity::initial, std::nullopt },
        { NameValidity::allowed, std::nullopt },
        { NameValidity::empty, QStringLiteral("At least one character required") },
        { NameValidity::tooLong, QStringLiteral("The entered name is too long") },
        { NameValidity::forbiddenCharacters,
            QStringLiteral("Special characters are not permitted. Permitted characters: * . - \\") },
        { NameValidity::nameAlreadyExists, QStringLiteral("The name entered already exists") },
    };
    for (const auto& [validity, text] : cases)
        EXPECT_EQ(getNameValidityErrorMessage(validity, english()), text) << domain::toText(validity);
}

} // namespace

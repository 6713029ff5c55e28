/*
 * In-memory doubles for the adapters and the firmware storage that the controller services depend
 * on. The fakes of one test share a journal by pointer, so a single list shows the order of calls
 * across all of them. Tests steer the results through public fields: the connected controller, the
 * stored firmware and the exceptions to raise. A call is written to the journal before its failure
 * is raised, so a failed attempt shows up as well.
 */
#pragma once

#include "domain/quorvane_system/firmware_update/local_firmware_storage.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_adapter.h"
#include "foundation/streams/stream_controller.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

namespace domain::test_fakes {

// Without arguments the controller has no firmware version, which lets tests play a connected
// controller whose firmware is unknown. The default password is the one that the reset tests type
// in as the correct one.
inline std::shared_ptr<const Quorvane> controller(std::optional<FirmwareVersion> firmware = std::nullopt,
    const QString& password = QStringLiteral("secret"))
{
    return std::make_shared<const Quorvane>(
        Quorvane::Fields { .address = QuorvaneAddress(IP(QStringLiteral("10.0.0.2"))),
            .username = Username(QStringLiteral("admin")),
            .password = Password(password),
            .firmwareVersion = std::move(firmware) });
}

// Records every call in one journal, so tests can check the order across collaborators.
struct Journal
{
    QStringList calls;
};

class FakeConnectionAdapter : public QuorvaneConnectionAdapter
{
public:
    explicit FakeConnectionAdapter(std::shared_ptr<Journal> journal)
        : m_journal(std::move(journal))
    {
    }

    QCoro::Task<std::shared_ptr<const Quorvane>> connect(
        QuorvaneAddress address, Username username, Password password) override
    {
        // The line holds user name and address but not the password, so a test cannot check the
        // password through the journal.
        m_journal->calls.append(QStringLiteral("connect ") + username.text() + u'@' + address.toUrl());
        Q_UNUSED(password);
        // Raised before connected is assigned, so a failed login leaves the earlier connection as
        // it was.
        if (connectFailure)
            std::rethrow_exception(connectFailure);
        // The arguments do not shape the result: the controller gets the default address and
        // credentials of controller().
        connected = controller();
        // A copy: QCoro moves from what co_return names.
        co_return std::shared_ptr(connected);
    }
    QCoro::Task<> disconnect() override
    {
        m_journal->calls.append(QStringLiteral("disconnect"));
        // From here on connectedQuorvane() answers null, by which tests recognise the end of the
        // session.
        connected.reset();
        co_return;
    }
    QCoro::Task<> reconnect() override
    {
        m_journal->calls.append(QStringLiteral("reconnect"));
        co_return;
    }
    foundation::Stream<SessionError> sessionErrorState() const override { return errors.stream(); }
    std::shared_ptr<const Quorvane> connectedQuorvane() const override { return connected; }
    void updateHostname(QString) override { }
    void updatePassword(Password) override { }

    foundation::StreamController<SessionError> errors;
    std::shared_ptr<const Quorvane> connected;
    // Null lets connect() succeed. A stored exception is raised on each connect until it is
    // cleared.
    std::exception_ptr connectFailure;

private:
    std::shared_ptr<Journal> m_journal;
};

// The edition reaches only the journal. The same stored firmware answers for whichever edition is
// asked, so tests must check the requested edition through the calls.
class FakeFirmwareStorage : public LocalFirmwareStorage
{
public:
    explicit FakeFirmwareStorage(std::shared_ptr<Journal> journal)
        : m_journal(std::move(journal))
    {
    }

    QCoro::Task<Firmware> getFirmware(FirmwareEdition edition) override
    {
        m_journal->calls.append(QStringLiteral("getFirmware ") + toText(edition));
        co_return stored;
    }
    QCoro::Task<FirmwareVersion> getHighestLocalVersion(FirmwareEdition edition) override
    {
        m_journal->calls.append(QStringLiteral("getHighestLocalVersion ") + toText(edition));
        co_return stored.version();
    }
    QCoro::Task<> deleteDownloadedUpdateFiles(FirmwareEdition edition) override
    {
        m_journal->calls.append(QStringLiteral("delete ") + toText(edition));
        co_return;
    }

    // Starts as absent, which stands for an empty storage. The highest local version is read from
    // this same object.
    Firmware stored = Firmware::absent();

private:
    std::shared_ptr<Journal> m_journal;
};

class FakeUpdateAdapter : public QuorvaneFirmwareUpdateAdapter
{
public:
    explicit FakeUpdateAdapter(std::shared_ptr<Journal> journal)
        : m_journal(std::move(journal))
    {
    }

    QCoro::Task<FirmwareUpdateInformation> getFirmwareUpdateInformation(bool increasedTimeout) override
    {
        // The timeout flag shows only in the wording of the journal line, while the answer is the
        // same in both cases.
        m_journal->calls.append(
            increasedTimeout ? QStringLiteral("information long") : QStringLiteral("information"));
        co_return FirmwareUpdateInformation(FirmwareUpdateStateEnum::uploading, 12.5);
    }
    QCoro::Task<> updateFirmware(Firmware firmware, std::function<void()> onFileServerError) override
    {
        m_journal->calls.append(QStringLiteral("updateFirmware ") + firmware.toString());
        // A given callback is invoked on every call, yet the update still completes normally. The
        // check is needed because calling an empty std::function throws std::bad_function_call.
        if (onFileServerError)
            onFileServerError();
        co_return;
    }
    QCoro::Task<> finishFirmwareUpdate() override
    {
        m_journal->calls.append(QStringLiteral("finish"));
        co_return;
    }
    foundation::Stream<FirmwareUpdateInformation> firmwareUpdateInformation() const override
    {
        return m_information.stream();
    }
    QCoro::Task<> copyFirmwareAssetsToDocuments() override
    {
        m_journal->calls.append(QStringLiteral("copy"));
        co_return;
    }

private:
    std::shared_ptr<Journal> m_journal;
    // Nothing is sent through this controller, so listeners of the stream receive no values.
    foundation::StreamController<FirmwareUpdateInformation> m_information;
};

class FakeManagementAdapter : public QuorvaneManagementAdapter
{
public:
    explicit FakeManagementAdapter(std::shared_ptr<Journal> journal)
        : m_journal(std::move(journal))
    {
    }

    QCoro::Task<> reboot() override
    {
        m_journal->calls.append(QStringLiteral("reboot"));
        co_return;
    }
    QCoro::Task<> resetQuorvaneToFactorySettings() override
    {
        m_journal->calls.append(QStringLiteral("reset"));
        if (resetFailure)
            std::rethrow_exception(resetFailure);
        co_return;
    }

    // Null lets the reset succeed. Otherwise it is raised after the journal entry, so the request
    // still counts as made.
    std::exception_ptr resetFailure;

private:
    std::shared_ptr<Journal> m_journal;
};

} // namespace domain::test_fakes

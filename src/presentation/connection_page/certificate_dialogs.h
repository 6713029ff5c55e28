#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace app {
class QuorvaneConnectionCubit;
}

namespace ui {

// The questions a login asks about a controller's certificate, each over whatever dialog is open.
class CertificateDialogs
{
public:
    // First connection to `host`: its SHA-256 fingerprint, "Trust and connect" pins it and runs the
    // login again; Cancel forgets the login.
    static QCoro::Task<> confirmUnknown(QPointer<QWidget> context,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection, QString host, QString fingerprint);
    // `host` shows another certificate than the pinned one: both fingerprints and Close; "Forget stored
    // certificate", once confirmed in a second question, forgets the pin and runs the login again. Either
    // question closed without an answer, or its opener gone, keeps the pin.
    static QCoro::Task<> reportChanged(QPointer<QWidget> context,
        std::shared_ptr<app::QuorvaneConnectionCubit> connection, QString host, QString presented,
        QString pinned);

private:
    // True only for "Forget stored certificate" while `context` still exists.
    static QCoro::Task<bool> confirmForgetting(QPointer<QWidget> context, QString host);
};

} // namespace ui

#pragma once

#include <QCoreApplication>
#include <QNetworkReply>

#include <functional>

namespace test {

// Calls `arrived` once the whole-configuration answer ("rest?showChildren") has arrived to its last byte: at
// its reply's finished signal on the UI thread. The reply is met at the first event the UI thread delivers
// to it.
class LastByteWatch : public QObject
{
public:
    explicit LastByteWatch(std::function<void()> arrived)
        : m_arrived(std::move(arrived))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent*) override
    {
        auto* reply = m_watched ? nullptr : qobject_cast<QNetworkReply*>(receiver);
        if (!reply || !reply->url().path().endsWith(QStringLiteral("/rest"))
            || !reply->url().query().startsWith(QStringLiteral("showChildren")))
            return false;
        m_watched = true;
        connect(reply, &QNetworkReply::finished, this, [this] { m_arrived(); });
        return false;
    }

private:
    std::function<void()> m_arrived;
    bool m_watched = false;
};

} // namespace test

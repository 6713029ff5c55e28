#pragma once

#include <QByteArray>
#include <QIODevice>

namespace infra {

// A request body that can be read once and never rewound. Qt's HTTP layer sends a request again by itself
// when the connection closes before the answer, but rewinds the body first; a body that refuses the rewind
// makes it fail the reply (ContentReSendError) instead of sending it a second time.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

} // namespace infra

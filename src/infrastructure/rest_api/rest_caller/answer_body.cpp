#include "infrastructure/rest_api/rest_caller/answer_body.h"

#include <QNetworkReply>

namespace infra {

AnswerBody::AnswerBody(QNetworkReply* reply)
    : m_reply(reply)
{
    connect(reply, &QIODevice::readyRead, this, [this] { drain(); });
}

QList<QByteArray> AnswerBody::take()
{
    drain();
    return std::exchange(m_pieces, {});
}

void AnswerBody::drain()
{
    if (!m_reply)
        return;
    // A read of exactly what is buffered can take the reply's own block of data without a copy.
    QByteArray piece = m_reply->read(m_reply->bytesAvailable());
    if (!piece.isEmpty())
        m_pieces.append(std::move(piece));
}

} // namespace infra

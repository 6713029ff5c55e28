#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QNetworkReply;

namespace infra {

// Takes an answer's body off its reply piece by piece as it arrives, so that the UI thread never copies a
// large body in one go once the answer has finished.
class AnswerBody : public QObject
{
public:
    explicit AnswerBody(QNetworkReply* reply);

    // The pieces that arrived, in order, with what is still waiting in the reply; nothing stays behind.
    QList<QByteArray> take();

private:
    void drain();

    QPointer<QNetworkReply> m_reply;
    QList<QByteArray> m_pieces;
};

} // namespace infra

#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace infra {

// The optional parts of a controller request.
struct RequestOptions
{
    // JSON text or "" for none.
    QString body;
    // JSON text already encoded as UTF-8, sent in place of `body` when not empty: a text of megabytes made
    // in workers is not encoded once more on the UI thread.
    QByteArray utf8Body;
    // Answers with these statuses are not reported by the communication monitor.
    QSet<int> codesIgnoredByMonitoring;
    // Bound of the first try's opening; 8 s when none.
    std::optional<std::chrono::milliseconds> requestTimeout;
    // Bound of the second and third tries' opening.
    std::chrono::milliseconds secondRequestTimeout = std::chrono::seconds(5);
    // Set for bodies that carry a password: no log line shows them.
    bool hideBodyInLog = false;
};

} // namespace infra

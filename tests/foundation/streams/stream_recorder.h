#pragma once

#include "foundation/async/exception_text.h"
#include "foundation/streams/stream.h"

#include <QStringList>

namespace test {

// Listens to a stream and writes what arrives as "1", "error: text" and "done".
template <typename T>
foundation::StreamSubscription record(const foundation::Stream<T>& stream, QStringList& log)
{
    return stream.listen([&log](const T& value) { log.append(QStringLiteral("%1").arg(value)); },
        [&log](std::exception_ptr error) {
            log.append(QStringLiteral("error: ") + foundation::exceptionText(error));
        },
        [&log] { log.append(QStringLiteral("done")); });
}

} // namespace test

#pragma once

#include <QStringList>

namespace test::cloud {

// Every secret that the cloud simulators and the tests issued or saw in this process (client secret, codes,
// verifiers, states, tokens, passwords), so that the whole run's log can be searched for them.
class CloudSecrets
{
public:
    static void remember(const QString& secret);
    static QStringList all();
};

} // namespace test::cloud

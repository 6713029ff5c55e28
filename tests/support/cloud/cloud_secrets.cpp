/*
 * Keeps one process-wide list of distinct secrets in the order they were first remembered.
 */
#include "support/cloud/cloud_secrets.h"

namespace test::cloud {
namespace {

QStringList& secrets()
{
    static QStringList remembered;
    return remembered;
}

} // namespace

void CloudSecrets::remember(const QString& secret)
{
    // An empty string is contained in every text, so keeping one would make any search of the log
    // succeed.
    if (!secret.isEmpty() && !secrets().contains(secret))
        secrets().append(secret);
}

QStringList CloudSecrets::all()
{
    return secrets();
}

} // namespace test::cloud

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace test {

// While it lives, the platform's temporary directory (TMPDIR, which QDir::tempPath() reads) is a new, empty
// folder of the test's own: what the code under test leaves there is the test's to count, whatever other
// tests and programs do in the shared one meanwhile.
class OwnTemporaryFolder
{
public:
    OwnTemporaryFolder()
        : m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR"))
        , m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
    }
    ~OwnTemporaryFolder()
    {
        if (m_hadPrevious)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

    // The names of what stands in the folder.
    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

private:
    // Made in the shared temporary directory, before TMPDIR points into it.
    QTemporaryDir m_folder;
    bool m_hadPrevious;
    QByteArray m_previous;
};

} // namespace test

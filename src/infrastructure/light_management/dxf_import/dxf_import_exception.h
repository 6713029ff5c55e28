#pragma once

#include <QString>

#include <stdexcept>

namespace infra {

// Why a light plan or an archive of plans could not be imported.
enum class DxfImportError {
    fileNotReadable, // the plan or archive cannot be opened or read
    invalidGroupCode, // a group-code line is no integer
    missingBlock, // a block record names a block that the BLOCKS section lacks
    archiveNotReadable, // the archive reader cannot decode the archive
    tooLarge, // an archive, an entry or the text of a plan exceeds what the import accepts
    temporaryFileNotWritable, // an archive entry cannot be written to its temporary file
    stopped, // the reader was asked to stop before it was done
};

class DxfImportException : public std::runtime_error
{
public:
    DxfImportException(DxfImportError error, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_error(error)
    {
    }

    DxfImportError error() const { return m_error; }

private:
    DxfImportError m_error;
};

} // namespace infra

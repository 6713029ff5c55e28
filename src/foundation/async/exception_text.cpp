#include "foundation/async/exception_text.h"

#include <QString>

namespace foundation {

QString exceptionText(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("no exception");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

QString currentExceptionText()
{
    return exceptionText(std::current_exception());
}

} // namespace foundation

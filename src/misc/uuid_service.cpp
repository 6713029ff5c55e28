#include "misc/uuid_service.h"

#include <uuid/uuid.h>

#include <array>

namespace foundation {

UuidService::UuidService(Generator generator)
    : m_generator(std::move(generator))
{
}

QString UuidService::getId() const
{
    return m_generator();
}

QString UuidService::getShortId() const
{
    return getId().section(QLatin1Char('-'), 0, 0);
}

QString UuidService::timeBasedUuid()
{
    uuid_t uuid;
    uuid_generate_time(uuid);
    std::array<char, 37> text {};
    uuid_unparse_lower(uuid, text.data());
    return QString::fromLatin1(text.data());
}

} // namespace foundation

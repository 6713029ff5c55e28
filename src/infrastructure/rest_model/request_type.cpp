#include "infrastructure/rest_model/request_type.h"

namespace infra {

QString toText(RequestType type)
{
    switch (type) {
    case RequestType::get:
        return QStringLiteral("RequestType.get");
    case RequestType::put:
        return QStringLiteral("RequestType.put");
    case RequestType::post:
        return QStringLiteral("RequestType.post");
    case RequestType::delete_:
        break;
    }
    return QStringLiteral("RequestType.delete");
}

QByteArray httpMethod(RequestType type)
{
    switch (type) {
    case RequestType::get:
        return QByteArrayLiteral("GET");
    case RequestType::put:
        return QByteArrayLiteral("PUT");
    case RequestType::post:
        return QByteArrayLiteral("POST");
    case RequestType::delete_:
        break;
    }
    return QByteArrayLiteral("DELETE");
}

} // namespace infra

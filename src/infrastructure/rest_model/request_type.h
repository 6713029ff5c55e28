#pragma once

#include <QByteArray>
#include <QString>

namespace infra {

// The method of a controller request; every type but get is a write.
enum class RequestType { get, put, post, delete_ };

// "RequestType." followed by the value's name ("RequestType.put").
QString toText(RequestType type);

// The HTTP method: GET, PUT, POST, DELETE.
QByteArray httpMethod(RequestType type);

inline bool isWrite(RequestType type)
{
    return type != RequestType::get;
}

} // namespace infra

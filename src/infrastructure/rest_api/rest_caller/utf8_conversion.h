#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// UTF-8 conversions of answer bodies. A large text (the whole configuration's answer is megabytes) is
// converted in parts on several threads, with the result of one pass.
namespace infra::utf8_conversion {

// The text of `bytes`, or none when they are not valid UTF-8. A byte order mark at the start is skipped.
std::optional<QString> decode(QByteArrayView bytes);
// The UTF-8 bytes of `text`, as QString::toUtf8 gives them.
QByteArray encode(QStringView text);

} // namespace infra::utf8_conversion

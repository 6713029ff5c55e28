#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <QString>

#include <cstdint>

namespace dto {

// The text forms of the plain values inside a record's text form: texts unquoted, reals as every text
// form of the system writes them ("2.0", "1e+21"), lists "[a, b]", objects "{k: v}", null "null".
void appendReal(QString& out, double value);
void appendInteger(QString& out, std::int64_t value);
void appendBool(QString& out, bool value);
void appendJson(QString& out, const Json& value);

QString jsonText(const Json& value);

} // namespace dto

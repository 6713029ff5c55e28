#include "application/quorvane_system/ip_auto_complete_options.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app {
namespace {

const QString optionsKey = QStringLiteral("options");

} // namespace

IpAutoCompleteOptions::IpAutoCompleteOptions(QStringList options)
    : m_options(std::move(options))
{
}

IpAutoCompleteOptions IpAutoCompleteOptions::fromJson(const QString& json)
{
    QStringList options;
    const QJsonValue list = QJsonDocument::fromJson(json.toUtf8()).object().value(optionsKey);
    for (const QJsonValue& option : list.toArray()) {
        if (option.isString())
            options.append(option.toString());
    }
    return IpAutoCompleteOptions(std::move(options));
}

QString IpAutoCompleteOptions::toJson() const
{
    const QJsonObject object { { optionsKey, QJsonArray::fromStringList(m_options) } };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace app

#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The controller addresses the manual connection form offers for completion, stored as the JSON text
// {"options": [...]}.
class IpAutoCompleteOptions
{
public:
    explicit IpAutoCompleteOptions(QStringList options);

    // A text that is no JSON object, or an object without the list, gives no options.
    static IpAutoCompleteOptions fromJson(const QString& json);
    QString toJson() const;

    const QStringList& options() const { return m_options; }

    friend bool operator==(const IpAutoCompleteOptions&, const IpAutoCompleteOptions&) = default;

private:
    QStringList m_options;
};

} // namespace app

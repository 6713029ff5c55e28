#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace l10n {
class AppLocalizations;
}

namespace ui {

// What every view reaches through its place in the window: the message catalogue of the active language
// and the closing of the topmost route.
class ContextExtensions
{
public:
    // The catalogue of the active language (the system's, English when it is none of the ten).
    static const l10n::AppLocalizations& l10n(const QWidget* context = nullptr);
    // Makes `languageCode` the active language (start-up and tests).
    static void setLanguage(const QString& languageCode);

    // Closes the topmost route of the context's window, handing `result` to whoever opened it.
    static void pop(QWidget* context, std::optional<QVariant> result = std::nullopt);
};

} // namespace ui

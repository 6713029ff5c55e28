#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace l10n {
class AppLocalizations;
}

namespace ui {

// What the user reads about a task that failed: the kit's error texts for the failure's communication
// error, the texts of an unknown problem (U1) for any other failure. A failed write never looks done:
// dialogs show these texts and keep their input, pages show them in a snack bar.
class FailureContent
{
public:
    static FailureContent of(const std::exception_ptr& failure, const l10n::AppLocalizations& texts);
    // The snack bar with the failure's title and message on the window of `context`.
    static void showSnackBar(QWidget* context, const std::exception_ptr& failure);

    QString title;
    QString message;
};

} // namespace ui

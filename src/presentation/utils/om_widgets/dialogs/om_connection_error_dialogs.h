#pragma once

#include "domain/quorvane_system/error_handling/error_group.h"
#include "presentation/utils/om_widgets/dialogs/om_dialogs.h"

#include <memory>

namespace ui {

// The modal error dialog of one login session, never stacked: the first error of any group gets a
// dialog; after that only connection errors do, each replacing the dialog that is open.
class OmConnectionErrorDialogs
{
public:
    explicit OmConnectionErrorDialogs(std::shared_ptr<OmDialogs> dialogs);

    bool hasShownDialog() const { return m_state->hasShownDialog; }
    int openDialogs() const { return m_state->openDialogs; }

    template <class T>
    QCoro::Task<std::optional<T>> showConnectionErrorDialog(
        QWidget* context, std::function<QWidget*()> builder, domain::ErrorGroup group)
    {
        if (!admit(context, group))
            return none<T>();
        return track<T>(m_state, m_dialogs->show<T>(context, std::move(builder)));
    }

private:
    // Shared with the dialogs still open, which may outlive the session's scope.
    struct State
    {
        bool hasShownDialog = false;
        int openDialogs = 0;
    };

    // Decides whether a dialog opens; closes the open one that a new one replaces.
    bool admit(QWidget* context, domain::ErrorGroup group);

    template <class T> static QCoro::Task<std::optional<T>> none() { co_return std::nullopt; }

    template <class T>
    static QCoro::Task<std::optional<T>> track(
        std::shared_ptr<State> state, QCoro::Task<std::optional<T>> shown)
    {
        try {
            std::optional<T> result = co_await std::move(shown);
            --state->openDialogs;
            co_return result;
        } catch (...) {
            --state->openDialogs;
            throw;
        }
    }

    std::shared_ptr<OmDialogs> m_dialogs;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace ui

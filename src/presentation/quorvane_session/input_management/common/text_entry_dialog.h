#pragma once

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

namespace ui {

class OmLabel;
class OmTextInputField;
class OmTonalButton;

// A dialog that asks for one text and writes it: the field starts with the current text fully selected,
// Save is offered once the user has changed it to a text that `check` accepts, and the dialog closes once
// its own write has finished. A failed write keeps the dialog and its text and tells what failed; a write
// that was not even started (another change ran) leaves the dialog as it was.
class TextEntryDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    // How a write ended: finished, failed (with what), or not started.
    struct WriteEnd
    {
        bool finished = false;
        std::exception_ptr failure = nullptr;
    };
    // The message under the field (none when the text is fine) and whether Save is offered.
    struct Check
    {
        std::optional<QString> message;
        bool acceptable = false;
    };
    using Checker = std::function<Check(const QString& text)>;
    using Writer = std::function<QCoro::Task<WriteEnd>(QString text)>;

    TextEntryDialog(OmDialogFrame frame, const QString& label, const QString& text, Checker checker,
        Writer writer, QWidget* parent = nullptr);

    // How a holder's change ended, read from the state it holds once the change has returned: neither
    // finished nor failed when the holder refused to start it.
    template <typename T> static WriteEnd endOf(const app::UpdateStatePtr<T>& state)
    {
        if (const auto* failure = app::asUpdateFailure(state))
            return { false, std::make_exception_ptr(domain::DomainErrorException(failure->error())) };
        return { app::asUpdateFinished(state) != nullptr, nullptr };
    }

    OmTextInputField* field() const { return m_field; }
    OmLabel* failureLabel() const { return m_failure; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QWidget* body(const QString& label);
    void changed(const QString& text);
    void save();
    static QCoro::Task<> write(QPointer<TextEntryDialog> self, QString text);
    void failed(const std::exception_ptr& failure);
    void setBusy(bool busy);

    Checker m_checker;
    Writer m_writer;
    OmTextInputField* m_field;
    OmLabel* m_failure;
    OmTonalButton* m_save;
    bool m_acceptable = false;
    bool m_busy = false;
};

} // namespace ui

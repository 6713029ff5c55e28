#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>

class QGridLayout;

namespace ui {

class OmButton;
class OmPasswordInputField;

// Asks for the password of one Wi-Fi network (a passphrase or a 64-digit key). Confirm returns the typed
// text, also an empty one; cancel returns none. On a narrow screen the buttons stand one above the other.
class WifiPasswordDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit WifiPasswordDialog(const QString& networkName, QWidget* parent = nullptr);

    // Opens the dialog over the context's window and ends with its answer.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, QString networkName);

    bool buttonsStacked() const { return m_stacked; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    void arrangeButtons();

    OmPasswordInputField* m_password = nullptr;
    OmButton* m_cancel = nullptr;
    OmButton* m_confirm = nullptr;
    QGridLayout* m_buttons = nullptr;
    std::optional<bool> m_stackedShown;
    bool m_stacked = false;
};

} // namespace ui

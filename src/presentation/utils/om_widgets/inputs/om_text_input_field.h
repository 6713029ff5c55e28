#pragma once

#include "presentation/utils/om_widgets/inputs/input_formatters.h"

#include <QMargins>
#include <QWidget>
#include <optional>

class QLineEdit;

namespace ui {

class OmLabel;

// The kit's one-line text field, and the base of its other fields: a filled box of radius 6 (a thin outline
// while focused, a 2-px outline in the error colour with an error text), an optional hint, the caller's error
// text under it (at most two lines), a length limit and formatters that fix up every edit. It validates
// nothing itself.
class OmTextInputField : public QWidget
{
    Q_OBJECT
public:
    using TextCallback = std::function<void(const QString&)>;

    explicit OmTextInputField(QWidget* parent = nullptr);
    OmTextInputField(int maxLength, const QString& hintText, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    OmLabel* errorLabel() const { return m_error; }
    QString text() const;
    // Sets the text as code does: formatters and onChanged are not involved.
    void setText(const QString& text);

    void setHintText(const QString& hint);
    void setErrorText(const std::optional<QString>& errorText);
    std::optional<QString> errorText() const { return m_errorText; }
    void setMaxLength(int maxLength);
    void setFormatters(QList<TextInputFormatter> formatters);
    void setOnChanged(TextCallback onChanged) { m_onChanged = std::move(onChanged); }
    void setOnSubmitted(TextCallback onSubmitted) { m_onSubmitted = std::move(onSubmitted); }
    // Losing the focus submits the current text, once per loss.
    void setSubmitOnFocusLoss(bool submit) { m_submitOnFocusLoss = submit; }
    void setContentPadding(QMargins padding);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void notifyChanged(const QString& text);
    void submit();

private:
    void edited(const QString& text);
    void applyLook();

    QLineEdit* m_edit;
    OmLabel* m_error;
    std::optional<QString> m_errorText;
    QList<TextInputFormatter> m_formatters;
    TextEditValue m_last;
    TextCallback m_onChanged;
    TextCallback m_onSubmitted;
    bool m_submitOnFocusLoss = false;
    bool m_focusLossSubmitted = false;
    QMargins m_padding { 20, 8, 20, 8 };
};

} // namespace ui

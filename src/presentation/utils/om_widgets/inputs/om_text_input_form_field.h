#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace ui {

class OmLabel;

// A labelled form field in a filled box: one line (Enter submits) or, with more than one line allowed, a
// text area at least `minLines` high. The caller's error text shows under it, at most two lines.
class OmTextInputFormField : public QWidget
{
    Q_OBJECT
public:
    using TextCallback = std::function<void(const QString&)>;

    // `maxLines` none: unlimited lines.
    OmTextInputFormField(const QString& labelText, std::optional<int> maxLines = 1,
        std::optional<int> minLines = std::nullopt, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setErrorText(const std::optional<QString>& errorText);
    void setOnChanged(TextCallback onChanged) { m_onChanged = std::move(onChanged); }
    void setOnFieldSubmitted(TextCallback onSubmitted) { m_onSubmitted = std::move(onSubmitted); }
    bool isMultiLine() const { return m_area != nullptr; }
    QWidget* editor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();
    void changed();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_area = nullptr;
    OmLabel* m_error;
    TextCallback m_onChanged;
    TextCallback m_onSubmitted;
};

} // namespace ui

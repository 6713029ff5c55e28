#pragma once

#include "domain/light_management/name_parameter/name_validity.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class OmTextInputField;
class OmValueDialog;

// The name field of the naming dialog: starts with the current name fully selected, checks every change
// and hands the dialog the text only while it is an allowed name, else shows why not.
class NamingContent : public QWidget
{
    Q_OBJECT
public:
    using Validate
        = std::function<domain::NameValidity(const QString& name, const QSet<QString>& existingNames)>;

    NamingContent(const std::optional<QString>& currentName, QSet<QString> existingNames,
        OmValueDialog* holder, Validate validate, QWidget* parent = nullptr);

    domain::NameValidity validity() const { return m_validity; }
    OmTextInputField* field() const { return m_field; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed(const QString& text);

    QSet<QString> m_existingNames;
    OmValueDialog* m_holder;
    Validate m_validate;
    OmTextInputField* m_field;
    domain::NameValidity m_validity = domain::NameValidity::initial;
};

} // namespace ui

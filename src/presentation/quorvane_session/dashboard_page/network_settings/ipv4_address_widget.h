#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace ui {

class OmTextInputField;

// Four octet fields of 0 to 255 separated by points, taken from the address once: later addresses do not
// change what the fields show. A typed part reports the four parts joined by "."; a field left empty
// becomes "0" when it is submitted or loses the focus.
class IPv4AddressWidget : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const QString& address)>;

    IPv4AddressWidget(const QString& address, OnChanged onChanged, bool phone, QWidget* parent = nullptr);

    OmTextInputField* field(int index) const { return m_fields.value(index); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(int index, const QString& text);
    void submitted(int index, const QString& text);

    QStringList m_parts;
    QList<OmTextInputField*> m_fields;
    OnChanged m_onChanged;
};

} // namespace ui

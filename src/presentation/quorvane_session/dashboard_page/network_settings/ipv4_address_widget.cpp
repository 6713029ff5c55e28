#include "presentation/quorvane_session/dashboard_page/network_settings/ipv4_address_widget.h"

#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>

namespace ui {
namespace {

constexpr int octets = 4;
constexpr int octetLength = 3;
constexpr int octetMax = 255;

// Always returns exactly four parts, as the constructor reads one for each field. "10.0" has too
// few and gives four empty strings, and a fifth part would be cut off; the parts themselves are
// not checked here.
QStringList partsOf(const QString& address)
{
    const QStringList parts = address.split(u'.');
    if (parts.size() < octets)
        return QStringList(octets, QString());
    return parts.mid(0, octets);
}

} // namespace

IPv4AddressWidget::IPv4AddressWidget(const QString& address, OnChanged onChanged, bool phone, QWidget* parent)
    : QWidget(parent)
    , m_parts(partsOf(address))
    , m_onChanged(std::move(onChanged))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QSize size = phone ? QSize(60, 40) : QSize(90, 50);
    for (int index = 0; index < octets; ++index) {
        auto* field = OmNumberInputField::withInteger(
            true, octetLength, [this, index](const QString& text) { typed(index, text); },
            [this, index](const QString& text) { submitted(index, text); }, 0, octetMax);
        field->setObjectName(QStringLiteral("IPv4AddressField%1").arg(index));
        field->setFixedWidth(size.width());
        field->lineEdit()->setMinimumHeight(size.height());
        field->setText(m_parts.at(index));
        field->lineEdit()->installEventFilter(this);
        m_fields.append(field);
        row->addWidget(field);
        if (index + 1 < octets) {
            row->addWidget(new HSpace(Insets::sm()));
            row->addWidget(new OmLabel(QStringLiteral("."), OmTextExtension::bodyText));
            row->addWidget(new HSpace(Insets::sm()));
        }
    }
}

bool IPv4AddressWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A click that gives the focus would drop a selection made at once; select after it.
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

void IPv4AddressWidget::typed(int index, const QString& text)
{
    // An emptied field is not reported, so the stored part stays until a digit or the submitted 0
    // replaces it. An unchanged part is skipped too, which keeps a submit from repeating the last
    // keystroke's report.
    if (text.isEmpty() || text == m_parts.at(index))
        return;
    m_parts[index] = text;
    if (m_onChanged)
        m_onChanged(m_parts.join(u'.'));
}

void IPv4AddressWidget::submitted(int index, const QString& text)
{
    OmTextInputField* field = m_fields.at(index);
    QString value = text;
    if (value.isEmpty()) {
        value = QStringLiteral("0");
        field->setText(value);
    }
    typed(index, value);
    // Move on only while this field still has the focus. A submit caused by leaving the field must
    // not pull the focus away from where the user went, and the last field has no next one.
    if (field->lineEdit()->hasFocus() && index + 1 < octets)
        m_fields.at(index + 1)->lineEdit()->setFocus();
}

} // namespace ui

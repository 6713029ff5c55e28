#include "presentation/scenes/schedules/time_picker_dialog.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace ui {

namespace {

const QString hourKey = QStringLiteral("TimePickerHour");
const QString minuteKey = QStringLiteral("TimePickerMinute");

// Two digits, as times read everywhere else.
class TwoDigitSpinBox : public QSpinBox
{
protected:
    QString textFromValue(int value) const override
    {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

QSpinBox* timePart(int maximum, int value, const QString& key)
{
    auto* box = new TwoDigitSpinBox;
    box->setObjectName(key);
    box->setRange(0, maximum);
    box->setWrapping(true);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumWidth(90);
    box->setValue(value);
    box->setFont(currentTheme().text(OmTextExtension::inputText).font());
    return box;
}

QWidget* fields(foundation::Time start)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(timePart(23, start.hour(), hourKey));
    row->addWidget(new OmLabel(QStringLiteral(":"), OmTextExtension::inputText));
    row->addWidget(timePart(59, start.minute(), minuteKey));
    row->addStretch(1);
    return box;
}

} // namespace

TimePickerDialog::TimePickerDialog(foundation::Time start, QWidget* parent)
    : OmValueDialog(
        ContextExtensions::l10n().simple_text_constant_time(), std::nullopt,
        [start](OmValueDialog*) { return fields(start); }, OmButtonData<QVariant> {}, parent)
    , m_hour(findChild<QSpinBox*>(hourKey))
    , m_minute(findChild<QSpinBox*>(minuteKey))
{
    setObjectName(QStringLiteral("TimePickerDialog"));
    for (QSpinBox* part : { m_hour, m_minute })
        connect(part, &QSpinBox::valueChanged, this, [this] { changed(); });
    changed();
}

void TimePickerDialog::changed()
{
    setValue(QVariant(m_hour->value() * 60 + m_minute->value()));
}

} // namespace ui

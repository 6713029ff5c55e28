/*
 * Edits a pair of coordinates and keeps the surrounding dialog's value in step with them. Typing
 * goes through validate(), which parses both fields and hands over a point or withdraws it;
 * determine() asks the cubit for a position, fills both fields and hands that over directly. A
 * coordinate of 0 counts as not set when typed.
 */
#include "presentation/quorvane_session/scene_management/schedule_tab/widgets/location_dialog_content.h"

#include "application/quorvane_system/location/location_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/text/text_of.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_form_field.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/styles/insets.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace ui {
namespace {

OmTextInputFormField* coordinateField(const QString& label, const QString& name, double value)
{
    auto* field = new OmTextInputFormField(label);
    field->setObjectName(name);
    field->setText(foundation::doubleText(value));
    field->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

} // namespace

LocationDialogContent::LocationDialogContent(
    OmValueDialog* holder, std::shared_ptr<app::LocationCubit> cubit, QWidget* parent)
    : QWidget(parent)
    , m_holder(holder)
    , m_cubit(std::move(cubit))
{
    const auto& texts = ContextExtensions::l10n();
    const domain::LocationCoords& coords = m_cubit->state().coords();
    m_latitude = coordinateField(
        texts.simple_text_constant_latitude(), QStringLiteral("LocationLatitudeField"), coords.latitude());
    m_longitude = coordinateField(
        texts.simple_text_constant_longitude(), QStringLiteral("LocationLongitudeField"), coords.longitude());
    // The callbacks are attached after the fields have been filled, so putting in the stored
    // coordinates does not run validate() while the second field is still missing.
    m_latitude->setOnChanged([this](const QString&) { validate(); });
    m_longitude->setOnChanged([this](const QString&) { validate(); });
    auto* determineButton
        = new OmTextIconButton(texts.simple_text_constant_determine_automatically(), AppIcons::locationPin,
            [this] { foundation::fireAndForget(determine(), QStringLiteral("position")); });
    determineButton->setObjectName(QStringLiteral("LocationDetermineButton"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_latitude);
    column->addSpacing(qRound(Insets::med()));
    column->addWidget(m_longitude);
    column->addSpacing(qRound(Insets::med()));
    column->addWidget(determineButton, 0, Qt::AlignLeft);
}

// Latitude 48.1 and longitude 11.6 become the point (11.6, 48.1). fromValue() swaps them back, so
// the two must change together.
QPointF LocationDialogContent::toValue(const domain::LocationCoords& coords)
{
    return { coords.longitude(), coords.latitude() };
}

domain::LocationCoords LocationDialogContent::fromValue(const QPointF& value)
{
    return { value.y(), value.x() };
}

std::optional<double> LocationDialogContent::parseCoordinate(const QString& text, double limit)
{
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)")));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QString(trimmed).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

void LocationDialogContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_latitude->editor()->setFocus(Qt::PopupFocusReason);
}

// Unreadable and out-of-range input becomes 0, the mark for a coordinate that is not set. A
// latitude of "91" is beyond 90, turns into 0 and so withdraws the dialog's value, even if the
// longitude is good. Both fields are read again on each edit because the value is handed over as a
// pair.
void LocationDialogContent::validate()
{
    const double latitude = parseCoordinate(m_latitude->text(), 90.0).value_or(0.0);
    const double longitude = parseCoordinate(m_longitude->text(), 180.0).value_or(0.0);
    if (latitude == 0.0 || longitude == 0.0) {
        m_holder->setValue(std::nullopt);
        return;
    }
    m_holder->setValue(QVariant(toValue(domain::LocationCoords(latitude, longitude))));
}

QCoro::Task<> LocationDialogContent::determine()
{
    QPointer self(this);
    auto requesting = m_cubit->request(true);
    const std::optional<domain::LocationCoords> coords = co_await std::move(requesting);
    // The dialog may have been closed during the wait, so `self` is checked before any member is
    // touched. Without a position the fields and the dialog's value stay as they are.
    if (!self || !coords)
        co_return;
    m_latitude->setText(foundation::doubleText(coords->latitude()));
    m_longitude->setText(foundation::doubleText(coords->longitude()));
    // Set after both texts, so the dialog ends up with the pair as received and not with one
    // parsed back from the fields.
    m_holder->setValue(QVariant(toValue(*coords)));
}

} // namespace ui

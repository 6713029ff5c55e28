#pragma once

#include "domain/light_management/location/location_coords.h"

#include <QCoro/QCoroTask>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>

namespace app {
class LocationCubit;
}

namespace ui {

class OmTextInputFormField;
class OmTextIconButton;
class OmValueDialog;

// The body of the location dialog: latitude and longitude as typed (a point or a comma before the
// fraction) or as this computer's position, handed to the dialog only while both are set and in range.
class LocationDialogContent : public QWidget
{
    Q_OBJECT
public:
    LocationDialogContent(
        OmValueDialog* holder, std::shared_ptr<app::LocationCubit> cubit, QWidget* parent = nullptr);

    // The dialog's value: x is the longitude, y the latitude (east and north).
    static QPointF toValue(const domain::LocationCoords& coords);
    static domain::LocationCoords fromValue(const QPointF& value);
    // A coordinate typed by the user: optional sign, digits, and a fraction after a point or a comma;
    // none for anything else and for values beyond `limit` either way.
    static std::optional<double> parseCoordinate(const QString& text, double limit);

    OmTextInputFormField* latitudeField() const { return m_latitude; }
    OmTextInputFormField* longitudeField() const { return m_longitude; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void validate();
    QCoro::Task<> determine();

    OmValueDialog* m_holder;
    std::shared_ptr<app::LocationCubit> m_cubit;
    OmTextInputFormField* m_latitude;
    OmTextInputFormField* m_longitude;
};

} // namespace ui

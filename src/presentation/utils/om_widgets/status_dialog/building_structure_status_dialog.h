#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

namespace ui {

// The import status report of a light plan: its metadata and, per room, name, height, position, corners
// and device positions, each value marked green when the plan set it and red when it did not. Close
// returns false.
class BuildingStructureStatusDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit BuildingStructureStatusDialog(
        const domain::ImportResult& importResult, QWidget* parent = nullptr);

    // "x: 1.50 \t y: 2.00"
    static QString pointText(QPointF point);
    // The shortest decimal form that reads back as the number, with at least one decimal ("3.0", "2.75").
    static QString shortestDecimal(double value);

private:
    static QWidget* body(const domain::ImportResult& importResult, bool tablet);
    static QWidget* metaDataSection(const domain::ProjectMetaData& metaData, bool tablet);
    static QWidget* roomsSection(const QList<domain::Room>& rooms, bool tablet);
    static QWidget* roomSection(const domain::Room& room, bool tablet);
    static QWidget* devicePositionSection(const domain::DevicePosition& position, bool tablet);
    static QString deviceTypeText(const domain::DevicePosition& position);
};

} // namespace ui

#pragma once

#include "domain/light_management/building_structure/dxf_import/import_result.h"

#include <QAbstractButton>
#include <optional>

namespace ui {

// Opens the import status report of a light plan. On tablets an outlined "Information" button with the
// info mark, on every other device class (desktop windows included) the info mark alone. At least 32 high.
class OmStatusActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OmStatusActionButton(
        std::optional<domain::ImportResult> importResult, QWidget* parent = nullptr);

    bool showsText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openReport();

    std::optional<domain::ImportResult> m_importResult;
};

} // namespace ui

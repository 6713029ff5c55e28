#include "presentation/acceptance_protocol/pdf_page_flow.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <stdexcept>

namespace ui {

PdfPageFlow::PdfPageFlow(QRectF contentArea, int maximumPages)
    : m_contentArea(contentArea)
    , m_maximumPages(maximumPages)
{
}

void PdfPageFlow::add(const QList<PdfBox>& units)
{
    m_units.append(units);
}

QList<QList<PdfPageFlow::Placed>> PdfPageFlow::layOut(const QPaintDevice& device) const
{
    QList<QList<Placed>> pages { {} };
    qreal y = m_contentArea.top();
    for (const PdfBox& unit : m_units) {
        const qreal height = unit.height(m_contentArea.width(), device);
        if (y + height > m_contentArea.bottom() && !pages.last().isEmpty()) {
            if (pages.size() == m_maximumPages)
                throw std::length_error("the report needs more pages than a document may have");
            pages.append(QList<Placed>());
            y = m_contentArea.top();
        }
        pages.last().append({ unit, QRectF(m_contentArea.left(), y, m_contentArea.width(), height) });
        y += height;
    }
    return pages;
}

void PdfPageFlow::paint(QPagedPaintDevice& device, QPainter& painter, const Decoration& decorate) const
{
    const QList<QList<Placed>> pages = layOut(device);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0)
            device.newPage();
        decorate(painter, static_cast<int>(page + 1), static_cast<int>(pages.size()));
        for (const Placed& placed : pages[page])
            placed.unit.paint(painter, placed.area);
    }
}

} // namespace ui

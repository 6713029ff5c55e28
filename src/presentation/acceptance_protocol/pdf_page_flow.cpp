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
    const qreal width = m_contentArea.width();
    QList<QList<Placed>> pages { {} };
    qreal y = m_contentArea.top();
    const auto place = [&](const PdfBox& unit, qreal height) {
        pages.last().append({ unit, QRectF(m_contentArea.left(), y, width, height) });
        y += height;
    };
    const auto newPage = [&] {
        if (pages.size() == m_maximumPages)
            throw std::length_error("the report needs more pages than a document may have");
        pages.append(QList<Placed>());
        y = m_contentArea.top();
    };
    for (PdfBox unit : m_units) {
        for (;;) {
            const qreal height = unit.height(width, device);
            const qreal room = m_contentArea.bottom() - y;
            if (height <= room) {
                place(unit, height);
                break;
            }
            const bool pageEmpty = pages.last().isEmpty();
            // A unit that an empty page can hold is kept together; a higher one fills the rest of this page.
            if (!pageEmpty && height <= m_contentArea.height()) {
                newPage();
                continue;
            }
            const auto parts = unit.split(width, room, device);
            if (parts) {
                place(parts->first, parts->first.height(width, device));
                unit = parts->second;
            } else if (pageEmpty) {
                throw std::length_error("a line of the report is higher than a page");
            }
            newPage();
        }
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

#pragma once

#include "presentation/acceptance_protocol/pdf_box.h"

#include <QList>
#include <QRectF>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace ui {

// Flows units of content down the content area of as many pages as they need: a unit that does not fit in
// what is left of a page starts the next one, and one higher than a page is split between its lines over as
// many pages as it needs, so nothing reaches the footer. Pages are laid out before any is painted, so each
// page knows the page count.
class PdfPageFlow
{
public:
    // Paints what every page carries besides its content: header and footer of page `number` of `count`.
    using Decoration = std::function<void(QPainter& painter, int number, int count)>;

    PdfPageFlow(QRectF contentArea, int maximumPages);

    void add(const QList<PdfBox>& units);
    // Throws std::length_error when the content needs more pages than allowed, or a single line does not fit
    // on a page.
    void paint(QPagedPaintDevice& device, QPainter& painter, const Decoration& decorate) const;

private:
    struct Placed
    {
        PdfBox unit;
        QRectF area;
    };
    QList<QList<Placed>> layOut(const QPaintDevice& device) const;

    QRectF m_contentArea;
    int m_maximumPages;
    QList<PdfBox> m_units;
};

} // namespace ui

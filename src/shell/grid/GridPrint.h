#pragma once
// Drawing a sheet: one cell (shared by the screen and the printer) and whole
// printed pages, from the model's data and layout, never from the screen.
#include <QRectF>
#include <QString>
#include <functional>

class GridModel;
class QFont;
class QPainter;
class QWidget;
struct CellLook;

// Fills the cell's back colour and draws its content into rect (device
// pixels): text (bold, aligned, wrapped, vertical) or a check box, "X" when
// ticked. widget: the view on screen (native check box), null on paper.
void PaintCell(QPainter* p, const QRectF& rect, const CellLook& look, const QString& text, bool ticked,
               const QFont& font, double padding, const QWidget* widget = nullptr);

namespace GridPrint {
// The rectangle in twips on the painter's device. Wider sheets are scaled
// down to its width; rows are kept whole (and rows joined by a span kept
// together where they fit), and each printed page continues the previous.
int pageCount(const GridModel& model, int left, int top, int right, int bottom);
// The height in twips that printed page `page` takes below `top` (0 for a
// page the sheet does not have).
int pageHeight(const GridModel& model, int left, int top, int right, int bottom, int page);
// beforeDrawing runs once, just before anything is drawn; a page the sheet
// does not have draws nothing and does not run it.
void drawPage(const GridModel& model, QPainter* p, int left, int top, int right, int bottom, int page,
              const std::function<void()>& beforeDrawing = {});
}

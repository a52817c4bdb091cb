#pragma once
// Drawing a sheet: one cell (shared by the screen and the printer) and whole
// printed pages, from the model's data and layout, never from the screen.
#include <QRectF>
#include <QString>
#include <functional>

class GridModel;
class QFont;
class QPaintDevice;
class QPainter;
class QWidget;
struct CellLook;

// Fills the cell's back colour and draws its content into rect (device
// pixels): text (bold, aligned, wrapped, vertical) or a check box, "X" when
// ticked. widget: the view on screen (native check box). A cell lower than a
// line of text shows no text. Paper has a drawing of its own (GridPrint).
void PaintCell(QPainter* p, const QRectF& rect, const CellLook& look, const QString& text, bool ticked,
               const QFont& font, double padding, const QWidget* widget = nullptr);
// True when the whole of `text` shows in the cell's rectangle (device
// pixels of `device`) in `font` at its own size.
bool TextShowsWhole(const QRectF& rect, const CellLook& look, const QString& text, const QFont& font, double padding,
                    const QPaintDevice* device);

namespace GridPrint {
// Where a page's grid that continues on a further printed page resumes, from
// the top of the printable area (twips).
constexpr int ContinuedTop = 300;

// The rectangle in twips on the painter's device. On paper no font is
// smaller than 7 points nor than 80% of the sheet's font (a sheet of a
// smaller font is enlarged to 7 points): a text longer than its cell takes
// further lines in a taller row (broken between words; a turned text breaks
// along its cell's height, and its row grows where its lines need more than
// the cell's width), a column narrower than a total it shows widens to it,
// a list (a sheet that grows with its rows) with room to spare widens its
// columns to their values, and a sheet wider than the rectangle is scaled
// down to its width, at most to that smallest text (its columns are then
// narrowed, each keeping the room of its longest word where the others can
// give it, and their texts take more lines). Rows are kept whole (and rows
// joined by a span kept together where they fit), and each printed page
// continues the previous, under the column captions again.
int pageCount(const GridModel& model, int left, int top, int right, int bottom);
// The height in twips that printed page `page` takes below `top` (0 for a
// page the sheet does not have).
int pageHeight(const GridModel& model, int left, int top, int right, int bottom, int page);
// beforeDrawing runs once, just before anything is drawn; a page the sheet
// does not have draws nothing and does not run it.
void drawPage(const GridModel& model, QPainter* p, int left, int top, int right, int bottom, int page,
              const std::function<void()>& beforeDrawing = {});
// The whole sheet on one printed page: every row, scaled down (width and
// height alike) where it is wider or longer than the rectangle. A sheet that
// would need text smaller than the smallest continues on further printed
// pages (newPage runs before each), from near their top edge.
int wholePages(const GridModel& model, int left, int top, int right, int bottom);
// The height it takes on its last printed page, below the top it starts at there.
int wholeHeight(const GridModel& model, int left, int top, int right, int bottom);
// Where it ends on its last printed page: twips below the printable area's top.
int wholeBottom(const GridModel& model, int left, int top, int right, int bottom);
void drawWhole(const GridModel& m, QPainter* p, int left, int top, int right, int bottom,
               const std::function<void()>& beforeDrawing = {}, const std::function<void()>& newPage = {});
}

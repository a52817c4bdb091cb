/*
 * Reads the program's printed PDF files back to check their layout. PdfObjects indexes a file's
 * objects by number, returns their dictionaries and decoded streams, and walks the page tree.
 * marksOf interprets a page's content stream only as far as paths and text placement, collecting
 * stroked rectangles and text origins with their sizes. pagesOf turns these into top-left
 * coordinates, page by page. PrintedLayoutFaults combines them with PdfWords and reports text set
 * too small, overlapping words, crossing cells, and words outside a grid or its cells. Furniture
 * words are allowed outside the grids up to their counts.
 */
#include "PrintCheck.h"

#include "TestSupport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// How far a word box may reach past the line it lies within, and how much
// two word boxes may share, in points: what rounding leaves.
constexpr double Slack = 0.25;
// How far a font's size may fall short of the smallest: what the sizes
// written with a few decimals leave.
constexpr double SizeSlack = 0.01;
// Rectangles closer than this belong to one grid.
constexpr double Touching = 0.5;

// A PDF file's objects as far as the check reads them: dictionaries and
// their streams, uncompressed.
class PdfObjects {
public:
    explicit PdfObjects(const QByteArray& data) : mData(data)
    {
        // Every "N 0 obj" not preceded by a digit is recorded, keyed by N, at the offset just past
        // the keyword; only generation 0 is matched, and a later object with the same number
        // replaces the earlier one.
        static const QRegularExpression object(QStringLiteral("(?<![0-9])(\\d+) 0 obj\\b"));
        // Latin-1 maps each byte to one character, so the captured offsets index mData directly.
        const QString text = QString::fromLatin1(data);
        for (auto it = object.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            mStarts.insert(m.captured(1).toInt(), m.capturedEnd());
        }
    }

    // The object's text up to its stream or its end.
    QByteArray head(int number) const
    {
        const qsizetype start = mStarts.value(number, -1);
        if (start < 0)
            return {};
        // The head ends at whichever of "stream" and "endobj" comes first after the start; with
        // neither one, the rest of the file is returned.
        qsizetype end = mData.indexOf("endobj", start);
        const qsizetype stream = mData.indexOf("stream", start);
        if (stream >= 0 && (end < 0 || stream < end))
            end = stream;
        return mData.mid(start, end < 0 ? -1 : end - start);
    }

    // The object's stream, decoded when it is compressed.
    QByteArray stream(int number) const
    {
        const QByteArray dictionary = head(number);
        qsizetype at = mData.indexOf("stream", mStarts.value(number, -1));
        if (mStarts.value(number, -1) < 0 || at < 0)
            return {};
        // Skips the keyword and then one CR, one LF or one CR LF before the data.
        at += 6;
        if (mData.at(at) == '\r')
            ++at;
        if (mData.at(at) == '\n')
            ++at;
        static const QRegularExpression lengthOf(QStringLiteral("/Length (\\d+)( 0 R)?"));
        const QRegularExpressionMatch length = lengthOf.match(QString::fromLatin1(dictionary));
        qsizetype size = -1;
        // /Length is either a number, so "/Length 340" gives 340, or a reference such as "/Length
        // 12 0 R", whose value is read from object 12's text.
        if (length.hasMatch())
            size = length.captured(2).isEmpty() ? length.captured(1).toLongLong()
                                                : head(length.captured(1).toInt()).trimmed().toLongLong();
        // Without a usable length, the data runs up to the next "endstream".
        if (size < 0)
            size = mData.indexOf("endstream", at) - at;
        QByteArray raw = mData.mid(at, size);
        if (!dictionary.contains("/FlateDecode"))
            return raw;
        // qUncompress takes the expected size first; it grows its buffer
        // when the guess is short.
        QByteArray sized(4, '\0');
        // The guess is eight times the compressed size plus 1024, so 500 compressed bytes give
        // 5024, written big-endian ahead of the data as qUncompress expects.
        qToBigEndian<quint32>(quint32(raw.size() * 8 + 1024), sized.data());
        return qUncompress(sized + raw);
    }

    // The object numbers of the pages, in page order.
    QList<int> pages() const
    {
        // The first "/Root N 0 R" in the file names the catalog, and its /Pages entry names the
        // tree's root; if either is missing, the list is empty.
        static const QRegularExpression root(QStringLiteral("/Root (\\d+) 0 R"));
        static const QRegularExpression pagesOf(QStringLiteral("/Pages (\\d+) 0 R"));
        const QRegularExpressionMatch catalog = root.match(QString::fromLatin1(mData));
        int tree = -1;
        if (catalog.hasMatch()) {
            const QRegularExpressionMatch m = pagesOf.match(QString::fromLatin1(head(catalog.captured(1).toInt())));
            if (m.hasMatch())
                tree = m.captured(1).toInt();
        }
        QList<int> found;
        if (tree >= 0)
            collect(tree, found);
        return found;
    }

private:
    void collect(int node, QList<int>& found) const
    {
        const QString dictionary = QString::fromLatin1(head(node));
        static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
        const QRegularExpressionMatch m = kids.match(dictionary);
        // A node without /Kids is taken as a page; a node with /Kids is replaced by its children,
        // depth first in the listed order, which gives page order.
        if (!m.hasMatch()) {
            found << node;
            return;
        }
        for (auto it = reference.globalMatch(m.captured(1)); it.hasNext();)
            collect(it.next().captured(1).toInt(), found);
    }

    // The whole file, which head and stream cut their text from.
    QByteArray mData;
    // Object number to the offset just past its "obj" keyword.
    QHash<int, qsizetype> mStarts;
};

// What a page's content strokes and where it sets text, in PDF space.
struct Marks {
    QList<QRectF> strokes;  // the rectangles and lines it strokes
    QList<QPair<QPointF, double>> texts;  // where each run of text starts, and its font's size
};

Marks marksOf(const QByteArray& content)
{
    Marks marks;
    QList<QRectF>& strokes = marks.strokes;
    // The current transformation matrix, pushed by q and popped by Q; a Q with nothing saved is
    // ignored.
    QTransform ctm;
    QList<QTransform> saved;
    // Numbers since the last operator; every operator clears them, whether it used them or not.
    QList<double> operands;
    // The current path's subpaths, already mapped to page space when built, since a later cm must
    // not move them.
    QList<QPolygonF> path;
    // The text state: the text matrix, the start of its line, the font's
    // size and the leading.
    QTransform tm, tlm;
    double fontSize = 0, leading = 0;
    // Each non-empty subpath adds its bounding rectangle, so a stroked line gives a rectangle with
    // zero width or height, and a curve gives only the box of its end points.
    auto stroke = [&] {
        for (const QPolygonF& part : std::as_const(path))
            if (!part.isEmpty())
                strokes << part.boundingRect();
        path.clear();
    };
    // Td moves from the start of the current line in that line's own space, so the translation
    // comes before tlm in Qt's row-vector order; the text matrix restarts at the new line.
    auto nextLine = [&](double tx, double ty) {
        tlm = QTransform::fromTranslate(tx, ty) * tlm;
        tm = tlm;
    };
    // A run of text set at the current place: its size as a PDF reader takes
    // it, the font's height through the text matrix and the page's.
    auto show = [&] {
        // The size is fontSize times the length of the mapped y unit vector (m21, m22): Tf 1 with
        // Tm 10 0 0 10 gives 10 points.
        const QTransform m = tm * ctm;
        marks.texts.append({m.map(QPointF(0, 0)), fontSize * std::hypot(m.m21(), m.m22())});
    };
    const qsizetype n = content.size();
    // The characters that end a bare token, whitespace included.
    auto delimiter = [](char c) { return QByteArrayView("()<>[]{}/%").contains(c) || QChar(c).isSpace(); };
    for (qsizetype i = 0; i < n;) {
        const char c = content.at(i);
        if (QChar(c).isSpace()) {
            ++i;
        } else if (c == '%') {
            // A comment runs to the end of its line.
            while (i < n && content.at(i) != '\n' && content.at(i) != '\r')
                ++i;
        } else if (c == '(') {
            // A literal string: nested brackets, backslash escapes.
            int depth = 0;
            // The opening bracket itself raises the depth to 1, so "(a(b)c)" ends after its last
            // bracket; a backslash skips the next character, so an escaped bracket is not counted.
            for (; i < n; ++i) {
                if (content.at(i) == '\\') {
                    ++i;
                } else if (content.at(i) == '(') {
                    ++depth;
                } else if (content.at(i) == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
        } else if (c == '<') {
            // "<<" opens a dictionary, and only its two brackets are skipped; a single "<" starts
            // a hex string, which is skipped up to its ">".
            if (i + 1 < n && content.at(i + 1) == '<') {
                i += 2;
            } else {
                const qsizetype end = content.indexOf('>', i);
                i = end < 0 ? n : end + 1;
            }
        } else if (delimiter(c)) {
            ++i;
            if (c == '/')
                while (i < n && !delimiter(content.at(i)))
                    ++i;
        } else {
            qsizetype end = i;
            while (end < n && !delimiter(content.at(end)))
                ++end;
            const QByteArray token = content.mid(i, end - i);
            i = end;
            bool number = false;
            const double value = token.toDouble(&number);
            // Anything that does not parse as a number is an operator, and unknown ones just clear
            // the operands.
            if (number) {
                operands << value;
                continue;
            }
            // last points one past the final operand, so last[-1] is the operator's last argument.
            const double* last = operands.constData() + operands.size();
            if (token == "q") {
                saved << ctm;
            } else if (token == "Q") {
                if (!saved.isEmpty())
                    ctm = saved.takeLast();
            } else if (token == "cm" && operands.size() >= 6) {
                const double* m = last - 6;
                // cm is applied before the current matrix, as PDF concatenation requires.
                ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
            } else if (token == "re" && operands.size() >= 4) {
                const double* r = last - 4;
                // The rectangle is mapped as four corners, so under rotation or skew its stroke
                // still gives the box around them.
                path << ctm.map(QPolygonF(QRectF(r[0], r[1], r[2], r[3])));
            } else if (token == "m" && operands.size() >= 2) {
                // m starts a new subpath with its first point.
                path << QPolygonF{ctm.map(QPointF(last[-2], last[-1]))};
            } else if ((token == "l" || token == "c" || token == "v" || token == "y") && operands.size() >= 2
                       && !path.isEmpty()) {
                // Lines and curves add only their end point to the last subpath; a segment drawn
                // before any m is dropped.
                path.last() << ctm.map(QPointF(last[-2], last[-1]));
            } else if (token == "S" || token == "s" || token == "B" || token == "B*" || token == "b"
                       || token == "b*") {
                // The stroking operators, fill-and-stroke included, record the path.
                stroke();
            } else if (token == "f" || token == "F" || token == "f*" || token == "n") {
                // Fill-only painting and n discard the path unrecorded, so filled rectangles never
                // become cells.
                path.clear();
            } else if (token == "BT") {
                // BT resets both matrices; the font size and leading carry over from earlier text
                // objects.
                tm = tlm = QTransform();
            } else if (token == "Tf" && !operands.isEmpty()) {
                fontSize = last[-1];
            } else if (token == "TL" && !operands.isEmpty()) {
                leading = last[-1];
            } else if (token == "Tm" && operands.size() >= 6) {
                const double* m = last - 6;
                tm = tlm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            } else if ((token == "Td" || token == "TD") && operands.size() >= 2) {
                // TD also sets the leading to minus its ty, which later T*, ' and " move by.
                if (token == "TD")
                    leading = -last[-1];
                nextLine(last[-2], last[-1]);
            } else if (token == "T*") {
                nextLine(0, -leading);
            } else if (token == "Tj" || token == "TJ") {
                show();
            } else if (token == "'" || token == "\"") {
                // ' and " move to the next line before showing; the spacing operands of " are not
                // used.
                nextLine(0, -leading);
                show();
            }
            // Operands never outlive the operator that follows them, so a short operand list skips
            // that operator rather than reading stale numbers.
            operands.clear();
        }
    }
    return marks;
}

// What each page of a PDF file strokes and where it sets text, in points
// from the top left corner of the paper, page by page.
QList<Marks> pagesOf(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return {};
    const PdfObjects objects(pdf.readAll());
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    static const QRegularExpression media(QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)"));
    QList<Marks> pages;
    for (int page : objects.pages()) {
        const QString dictionary = QString::fromLatin1(objects.head(page));
        const QRegularExpressionMatch content = contents.match(dictionary);
        const QRegularExpressionMatch box = media.match(dictionary);
        // Every page gets an entry, left empty when its dictionary has no single /Contents
        // reference or no /MediaBox of its own, so index p is always page p + 1.
        Marks& marks = pages.emplace_back();
        if (!content.hasMatch() || !box.hasMatch())
            continue;
        // PDF space counts upwards from the bottom of the paper; the word
        // boxes downwards from its top.
        const double top = box.captured(4).toDouble();
        const Marks read = marksOf(objects.stream(content.captured(1).toInt()));
        // The box's fourth number is its upper y, and subtracting from it flips the page: on a
        // page whose box ends at 842, a rectangle spanning y 690 to 700 gets the top 142.
        for (const QRectF& r : read.strokes)
            marks.strokes << QRectF(r.left(), top - r.bottom(), r.width(), r.height());
        for (const auto& [origin, size] : read.texts)
            marks.texts.append({QPointF(origin.x(), top - origin.y()), size});
    }
    return pages;
}

// The words of `text`, counted.
QHash<QString, int> wordCounts(const QStringList& texts)
{
    QHash<QString, int> counts;
    // Counted per whitespace-separated word across all the texts: "Page 1" and "Page 2" give Page
    // twice, 1 once and 2 once.
    for (const QString& text : texts)
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            ++counts[word];
    return counts;
}

QString boxText(const QRectF& box)
{
    return QStringLiteral("[%1 %2 %3 %4]")
        .arg(box.left(), 0, 'f', 1)
        .arg(box.top(), 0, 'f', 1)
        .arg(box.right(), 0, 'f', 1)
        .arg(box.bottom(), 0, 'f', 1);
}

bool overlap(const QRectF& a, const QRectF& b, double slack)
{
    // Both sides of the common area must exceed the slack, so boxes that only meet along an edge
    // share zero width and never overlap.
    const QRectF common = a.intersected(b);
    return common.width() > slack && common.height() > slack;
}

bool inside(const QRectF& word, const QRectF& cell)
{
    // The cell is grown by Slack on every side before the containment test.
    return cell.adjusted(-Slack, -Slack, Slack, Slack).contains(word);
}

// One page's grids: the rectangles it strokes, joined where they touch.
struct Grid {
    QRectF box;
    QList<QRectF> cells;
};

QList<Grid> gridsOf(const QList<QRectF>& rects)
{
    // Union-find over the rectangles: each one starts as its own root.
    QList<int> parent(rects.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int i) {
        // Path halving: each step points the node at its grandparent, which shortens later
        // searches.
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Every pair within Touching of each other is joined, checking all pairs once, so a chain of
    // touching cells forms one grid.
    for (int i = 0; i < rects.size(); ++i)
        for (int j = i + 1; j < rects.size(); ++j)
            if (rects.at(i).adjusted(-Touching, -Touching, Touching, Touching).intersects(rects.at(j)))
                parent[root(i)] = root(j);
    QHash<int, int> index;
    QList<Grid> grids;
    // Grids are ordered by the first rectangle of each group, and each grid lists its rectangles
    // in input order.
    for (int i = 0; i < rects.size(); ++i) {
        const int r = root(i);
        if (!index.contains(r)) {
            index.insert(r, grids.size());
            grids.append(Grid{});
        }
        Grid& grid = grids[index.value(r)];
        grid.box = grid.box.isNull() ? rects.at(i) : grid.box.united(rects.at(i));
        grid.cells << rects.at(i);
    }
    return grids;
}

}  // namespace

QList<PdfStroke> PdfStrokes(const QString& file)
{
    QList<PdfStroke> strokes;
    const QList<Marks> pages = pagesOf(file);
    // Page numbers start at 1, matching PdfWords.
    for (int p = 0; p < pages.size(); ++p)
        for (const QRectF& box : pages.at(p).strokes)
            strokes.append({p + 1, box});
    return strokes;
}

QList<PdfTextRun> PdfTextRuns(const QString& file)
{
    QList<PdfTextRun> runs;
    const QList<Marks> pages = pagesOf(file);
    for (int p = 0; p < pages.size(); ++p)
        for (const auto& [origin, size] : pages.at(p).texts)
            runs.append({p + 1, origin, size});
    return runs;
}

QStringList PrintedLayoutFaults(const QString& file, const QStringList& furniture)
{
    const QList<PdfWord> words = PdfWords(file);
    // An empty word list from PdfWords is reported as the only fault.
    if (words.isEmpty())
        return {QStringLiteral("nothing printed")};
    QHash<int, QList<QRectF>> cellsByPage;
    // Only strokes wider and taller than 1 point count as cells, so ruled lines are left out.
    for (const PdfStroke& stroke : PdfStrokes(file))
        if (stroke.box.width() > 1 && stroke.box.height() > 1)
            cellsByPage[stroke.page] << stroke.box;
    QHash<int, QList<PdfWord>> wordsByPage;
    for (const PdfWord& word : words)
        wordsByPage[word.page] << word;
    const QHash<QString, int> allowed = wordCounts(furniture);

    QStringList faults;
    // Each word (or run of text outside every word) set below the smallest
    // size, once.
    QSet<QPair<int, qsizetype>> small;
    // A run passes when it is at most SizeSlack below SmallestPrintedPoints.
    for (const PdfTextRun& run : PdfTextRuns(file)) {
        if (run.points >= SmallestPrintedPoints - SizeSlack)
            continue;
        const QList<PdfWord> onPage = wordsByPage.value(run.page);
        // The run is matched to the first word on its page whose box, grown by Slack, holds the
        // run's origin; unmatched runs are reported each time, and a matched word only once
        // however many runs land in it.
        const auto word = std::find_if(onPage.begin(), onPage.end(), [&](const PdfWord& w) {
            return w.box.adjusted(-Slack, -Slack, Slack, Slack).contains(run.origin);
        });
        const QString where = QStringLiteral("page %1: ").arg(run.page);
        const QString size = QString::number(run.points, 'f', 2);
        if (word == onPage.end()) {
            faults << where + QStringLiteral("text at [%1 %2] set at %3 points")
                                  .arg(run.origin.x(), 0, 'f', 1)
                                  .arg(run.origin.y(), 0, 'f', 1)
                                  .arg(size);
        } else if (!small.contains({run.page, word - onPage.begin()})) {
            // Words are identified by page and position in that page's list, since two words may
            // share the same text.
            small.insert({run.page, word - onPage.begin()});
            faults << where + QStringLiteral("\"%1\" %2 set at %3 points").arg(word->text, boxText(word->box), size);
        }
    }
    // Pages are sorted so the faults come in page order; only pages with words are checked, cells
    // included.
    QList<int> pages = wordsByPage.keys();
    std::sort(pages.begin(), pages.end());
    for (int page : pages) {
        const QList<PdfWord>& onPage = wordsByPage.value(page);
        const QString where = QStringLiteral("page %1: ").arg(page);
        // Each unordered pair of words is compared once.
        for (int i = 0; i < onPage.size(); ++i)
            for (int j = i + 1; j < onPage.size(); ++j)
                if (overlap(onPage.at(i).box, onPage.at(j).box, Slack))
                    faults << where + QStringLiteral("\"%1\" %2 over \"%3\" %4")
                                          .arg(onPage.at(i).text, boxText(onPage.at(i).box), onPage.at(j).text,
                                               boxText(onPage.at(j).box));
        // The cells of a grid meet along their lines, or one holds the other
        // (a check box); cells that cross are grids printed over each other.
        const QList<QRectF>& cells = cellsByPage.value(page);
        for (int i = 0; i < cells.size(); ++i)
            for (int j = i + 1; j < cells.size(); ++j) {
                const QRectF &a = cells.at(i), &b = cells.at(j);
                // Cells cross when they share more than Touching and neither lies within the other
                // grown by Slack.
                if (overlap(a, b, Touching) && !inside(a, b) && !inside(b, a))
                    faults << where + QStringLiteral("the cell %1 over the cell %2").arg(boxText(a), boxText(b));
            }
        const QList<Grid> grids = gridsOf(cells);
        // Each page starts with the whole furniture allowance: a word outside every grid uses one
        // count of its text, and becomes a fault once that count is spent, so furniture "Total
        // Total" lets two Total stand outside grids on each page.
        QHash<QString, int> left = allowed;
        for (const PdfWord& word : onPage) {
            const Grid* in = nullptr;
            // The last grid whose box shares any area with the word is the one taken.
            for (const Grid& grid : grids)
                if (overlap(grid.box, word.box, 0))
                    in = &grid;
            if (!in) {
                if (--left[word.text] < 0)
                    faults << where + QStringLiteral("\"%1\" %2 outside every grid").arg(word.text, boxText(word.box));
                continue;
            }
            // One cell of that grid holding the word, with Slack, is enough.
            const bool inCell = std::any_of(in->cells.begin(), in->cells.end(),
                                            [&](const QRectF& cell) { return inside(word.box, cell); });
            if (!inCell)
                faults << where + QStringLiteral("\"%1\" %2 not inside a cell of the grid %3")
                                      .arg(word.text, boxText(word.box), boxText(in->box));
        }
    }
    return faults;
}

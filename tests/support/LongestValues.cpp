/*
 * Fills each editable grid cell of a page with the longest value its rules allow. FillLongest
 * walks every GridSheet of the page cell by cell and asks LongestValue for a value. LongestValue
 * builds a candidate from the cell's CellLook according to its kind. It then passes the candidate
 * through the model's acceptUserText, so the stored value is the one the program would keep from
 * typing. LongText supplies the word-filled text for text cells.
 */
#include "LongestValues.h"

#include "pages/PageFrame.h"
#include "shell/grid/GridModel.h"
#include "shell/grid/GridSheet.h"

#include <QStringList>
#include <cmath>

QString LongText(int length, int seed)
{
    static const QStringList words{
        QStringLiteral("MOKOENA-VAN"), QStringLiteral("DER"),       QStringLiteral("WESTHUIZEN-NDLOVU"),
        QStringLiteral("SCHOEMAN"),    QStringLiteral("PRETORIUS"), QStringLiteral("Mpumalanga"),
        QStringLiteral("Engineering"), QStringLiteral("Management"), QStringLiteral("Hospitality"),
        QStringLiteral("Development"), QStringLiteral("Bloemfontein"), QStringLiteral("Polokwane"),
    };
    QString text;
    // Words are added from the seed's position, wrapping round the list, until the next one would
    // pass `length`; with length 0 the first word already passes it and the text stays empty.
    for (int i = seed;; ++i) {
        const QString word = words.at(i % words.size());
        const QString next = text.isEmpty() ? word : text + QLatin1Char(' ') + word;
        if (next.size() > length)
            break;
        text = next;
    }
    // Filled up to the length with the letters of a last word.
    const int left = length - text.size() - 1;
    // The minus one leaves room for the joining space: for length 20 with 16 characters of words,
    // left is 3, and a space plus three W make 20.
    if (left > 0)
        text += QLatin1Char(' ') + QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW").left(left);
    return text;
}

QString LongestValue(const GridSheet* grid, int col, int row, int seed)
{
    const auto* model = static_cast<const GridModel*>(grid->model());
    if (!model->userCanEdit(col, row))
        return {};
    const CellLook& look = model->cell(col, row).look;
    QString value;
    switch (look.kind) {
    case CellKind::Text: {
        // A text cell without a maximum length is filled to 60 characters.
        const int length = look.maxLength > 0 ? look.maxLength : 60;
        value = look.digitsOnly ? QString(length, QLatin1Char('8')) : LongText(length, seed);
        break;
    }
    case CellKind::Number:
        // Of the two ends of the range the longer text wins, the maximum on a tie; an end beyond
        // 1e12 in size is skipped, and with both skipped the value stays empty.
        for (double end : {look.minimum, look.maximum}) {
            if (std::abs(end) > 1e12)
                continue;
            // Without decimals the end is truncated toward zero before it is printed with no
            // decimals, so it is never rounded up past the range.
            const QString text = QString::number(look.decimals > 0 ? end : std::trunc(end), 'f', look.decimals);
            if (text.size() >= value.size())
                value = text;
        }
        break;
    case CellKind::Date:
        value = QStringLiteral("2000/12/28");
        break;
    case CellKind::Check:
        return QStringLiteral("1");  // ticked
    }
    // A candidate the model rejects becomes an empty string, which FillLongest then leaves
    // unwritten.
    return model->acceptUserText(col, row, value).value_or(QString());
}

void FillLongest(PageFrame& page)
{
    // The seed grows with every cell visited, editable or not, so neighbouring text cells start on
    // different words.
    int seed = 0;
    for (GridSheet* grid : page.findChildren<GridSheet*>())
        for (int row = 1; row <= grid->maxRows(); ++row)
            for (int col = 1; col <= grid->maxCols(); ++col)
                if (const QString value = LongestValue(grid, col, row, seed++); !value.isEmpty())
                    grid->SetCellText(col, row, value);
}

/*
 * Reads paper and orientation from the NAME=value lines of a settings row, passing over other
 * names, and takes margins and columns from number fields of their own.
 */
#include "platform/report/sheet.h"

#include <QRegularExpression>

namespace tavelorn::report {

QSize paperSize(int code) {
    switch (code) {
    case 1: return {85'000, 110'000};  // Letter
    case 8: return {116'929, 165'354}; // A3
    case 11: return {58'268, 82'677};  // A5
    default: return {82'677, 116'929}; // A4
    }
}

Sheet sheetOf(const LayoutRow* settings) {
    Sheet sheet;
    if (!settings)
        return sheet;
    int paper = 9, orientation = 1;
    static const QRegularExpression lineEnd("[\r\n]+");
    for (const QString& line : settings->text("expr").split(lineEnd, Qt::SkipEmptyParts)) {
        const QString name = line.section(u'=', 0, 0).trimmed().toUpper();
        // Text that is not a number gives 0, which falls back to A4 or to upright; of repeated
        // names the last one counts.
        const int value = line.section(u'=', 1).trimmed().toInt();
        if (name == u"PAPERSIZE")
            paper = value;
        else if (name == u"ORIENTATION")
            orientation = value;
    }
    sheet.size = paperSize(paper);
    // The sizes are listed upright, so A4 becomes 116'929 wide and 82'677 high here.
    if (orientation == 2)
        sheet.size.transpose();
    sheet.left = settings->number("lmargin");
    sheet.top = settings->number("tmargin");
    sheet.right = settings->number("rmargin");
    sheet.bottom = settings->number("bmargin");
    // A stored 0 still gives one column.
    sheet.columns = std::max(1, settings->number("columns"));
    sheet.columnWidth = settings->number("colwidth");
    sheet.columnSpace = settings->number("colspace");
    return sheet;
}

} // namespace tavelorn::report

/*
 * Lays report pages out on a grid of characters, and sets plain text back onto report pages. Going
 * out, linesOf gathers the texts of a page into lines by height, and textOfPages joins these with
 * blank lines for the gaps and a form feed after each page. Coming back, pagesOfText cuts at the
 * form feeds, then at the number of lines that fit between the margins. Both directions measure
 * with the same lineHeight.
 */
#include "output/older/plain_text.h"

#include "platform/report/layout.h"

#include <algorithm>
#include <cmath>

namespace tavelorn {
namespace {

constexpr int columnWidth = report::unitsPerInch / 10;
constexpr int lineHeight = report::unitsPerInch / 6;
const QSize a4(82677, 116929);
constexpr int margin = 5000;

/// One line of text at a height of the page.
struct TextLine {
    int top;
    QString text;

    void put(const QString& piece, int column) {
        if (text.size() < column)
            text = text.leftJustified(column);
        // A piece overwrites what already stands in its columns and leaves the rest: "XY" put at
        // column 2 of "abcdef" gives "abXYef".
        text = text.left(column) + piece + text.mid(column + piece.size());
    }
};

std::vector<TextLine> linesOf(const report::Page& page) {
    std::vector<const report::TextItem*> texts;
    for (const report::PageItem& item : page.items) {
        if (const auto* text = std::get_if<report::TextItem>(&item); text && !text->text.trimmed().isEmpty())
            texts.push_back(text);
    }
    // Lines are built in one pass from the top down, so the texts must come sorted. The sort is
    // stable, so among texts of equal height the later item of the page wins where they overlap.
    std::ranges::stable_sort(texts, {}, [](const report::TextItem* text) { return text->box.top(); });
    std::vector<TextLine> lines;
    // The distance is measured from the first text of the line, so small steps do not add up: with
    // tops at 0, 0.4 and 0.8 of a line height, the third text starts a new line.
    for (const report::TextItem* text : texts) {
        // Texts whose tops lie within half a line of each other share it.
        if (lines.empty() || text->box.top() - lines.back().top > lineHeight / 2)
            lines.push_back({text->box.top(), {}});
        const QString shown = text->text.simplified();
        int column = text->box.left() / columnWidth;
        // QRect::right() is one less than left plus width, hence the 1. A text of 8 characters
        // whose box ends at column 50 starts at column 42.
        if (text->alignment == report::Alignment::Right)
            column = std::max(0, (text->box.right() + 1) / columnWidth - int(shown.size()));
        lines.back().put(shown, column);
    }
    return lines;
}

} // namespace

QString textOfPages(const report::Document& document) {
    QString text;
    for (const report::Page& page : document.pages) {
        // No line precedes the first one, so the space above it yields no blank lines.
        int above = -1;
        for (TextLine& line : linesOf(page)) {
            if (above >= 0) {
                // The line break already written covers one line height: tops three line heights
                // apart get two blank lines between them.
                const int blanks = int(std::lround(double(line.top - above) / lineHeight)) - 1;
                text += QString("\r\n").repeated(std::max(0, blanks));
            }
            above = line.top;
            while (line.text.endsWith(u' '))
                line.text.chop(1);
            text += line.text + "\r\n";
        }
        text += "\f";
    }
    return text;
}

report::Document pagesOfText(const QString& text, const QString& title) {
    report::Document document{.title = title, .pages = {}};
    const int linesPerPage = (a4.height() - 2 * margin) / lineHeight;
    const report::Font font{.face = "Courier New", .size = 10, .style = 0};
    QStringList sheets = text.split(u'\f');
    // A form feed that ends the last page leaves an empty piece after it, which would otherwise
    // print as an extra page. An empty text still keeps its single sheet and gives one empty page.
    if (sheets.size() > 1 && sheets.back().trimmed().isEmpty())
        sheets.removeLast();
    for (const QString& sheet : sheets) {
        const QStringList lines = QString(sheet).remove(u'\r').split(u'\n');
        for (qsizetype first = 0; first < lines.size() || first == 0; first += linesPerPage) {
            report::Page page{.size = a4, .items = {}};
            for (qsizetype line = first; line < std::min(lines.size(), first + linesPerPage); ++line) {
                // A blank line makes no item but keeps its place, as the height comes from the
                // line's index on the page.
                if (lines[line].trimmed().isEmpty())
                    continue;
                page.items.push_back(
                    report::TextItem{.box = QRect(margin, margin + int(line - first) * lineHeight,
                                                  a4.width() - 2 * margin, lineHeight),
                                     .text = lines[line],
                                     .font = font});
            }
            document.pages.push_back(std::move(page));
            if (lines.isEmpty())
                break;
        }
    }
    return document;
}

} // namespace tavelorn

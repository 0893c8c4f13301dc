/*
 * Builds one HTML page from a layout and the rows of its data, in memory, and writes it to disk in
 * one go at the end. Compiling the layout asks HtmlDialect for the markup of the placed objects,
 * with positions, fonts and colours worked out once. HtmlFile then fills those templates from the
 * current data row and appends the text; the record loop drives it through the Sink interface. The
 * plain switch goes to both classes, which must agree on it.
 */
#include "platform/report/banded/record_loop.h"

#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "platform/values/code_page.h"

#include <cmath>

namespace tavelorn::report {
namespace {

using banded::BandTemplate;
using banded::Piece;
using banded::Placed;
using banded::RowTemplate;

/// Layout units as pixels, 100 to an inch.
QString px(int units) {
    // Halves round away from zero: 1250 units give 13 and 1249 give 12.
    return QString::number(std::lround(units / 100.0));
}

QString hex(int component) {
    return QString("%1").arg(component, 2, 16, QChar(u'0'));
}

QString colourOf(const LayoutRow& row, const QString& prefix) {
    const int red = row.number(prefix + "red"), green = row.number(prefix + "green"),
              blue = row.number(prefix + "blue");
    // One component of -1 is enough for no colour, and the callers then leave the property out.
    // With 255, 128 and 0 the result is #ff8000.
    if (red == -1 || green == -1 || blue == -1)
        return {};
    return "#" + hex(red) + hex(green) + hex(blue);
}

QString escapedHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Going character by character keeps the ampersand of a reference just written from being
    // escaped again. A character the code page lacks is written by its number.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += canEncode(c) ? QString(c) : QString("&#%1;").arg(c.unicode());
        }
    }
    return out;
}

// The index is a sum of 1 for bold, 2 for italic and 4 for underline, so 5 is bold and underlined.
const char* const fontStyles[]{"",
                               "font-weight:bold;",
                               "font-style:italic;",
                               "font-weight:bold;font-style:italic;",
                               "text-decoration:underline;",
                               "font-weight:bold;text-decoration:underline;",
                               "font-style:italic;text-decoration:underline;",
                               "font-weight:bold;font-style:italic;text-decoration:underline;"};

class HtmlDialect : public banded::Dialect {
public:
    HtmlDialect(bool plain, const QString& layout) : plain_(plain), layout_(layout) {}

    // The picture test comes before the plain one, so pictures keep their markup on a plain page
    // too. They leave the value index unused.
    Piece text(const Placed& object, int value) override {
        const LayoutRow& row = *object.row;
        if (row.text("comment").startsWith("obrazek") && !row.text("expr").trimmed().isEmpty())
            return image(object);
        if (plain_)
            return {.value = value};
        const bool right = row.number("offset") == 1;
        QString style;
        if (!right)
            style += "float:left;";
        if (row.number("width") != 0)
            style += "width:" + px(row.number("width")) + "px;";
        if (row.number("hpos") != 0)
            style += "position:absolute;left:" + px(row.number("hpos")) + "px;";
        if (row.logical("stretch") && row.number("width") > 60000)
            style += "text-indent:" + px(row.number("hpos")) + "px;";
        const QString face = row.text("fontface").trimmed();
        style +=
            "font-family:" + escapedHtml(face.startsWith("Courier New") ? QString("Courier") : face) + ";";
        if (const QString pen = colourOf(row, "pen"); !pen.isEmpty())
            style += "color:" + pen + ";";
        if (const QString fill = colourOf(row, "fill"); !fill.isEmpty())
            style += "background:" + fill + ";";
        style += "font-size:" + QString::number(row.number("fontsize")) + "px;";
        const int fontStyle = row.number("fontstyle");
        if (fontStyle >= 1 && fontStyle <= 7)
            style += fontStyles[fontStyle];
        Piece piece{.before = "<span style=\"" + style + "\">", .after = "</span>", .value = value};
        if (right) {
            piece.before.prepend(
                R"(<table cellspacing="0" cellpadding="0" style="float:left;"><td align="right">)");
            piece.after += "</td></table>";
        }
        return piece;
    }

    Piece line(const Placed& object) override {
        const LayoutRow& row = *object.row;
        // A pen of 0 counts as 1, so the threshold is never below 105 units. Below it the width
        // becomes 0 and the size 1: with pen 1, 50000 by 104 units gives width 500px and size 1px,
        // while a height of 300 gives size 3px.
        const int pen = std::max(1, row.number("pensize"));
        const bool thinAcross = row.number("width") < 105 * pen, thinDown = row.number("height") < 105 * pen;
        QString markup = "<hr noshade";
        if (row.number("hpos") != 0)
            markup += " style=\"position:absolute;left:" + px(row.number("hpos")) + "px;\"";
        markup += " width=" + (thinAcross ? QString("0") : px(row.number("width"))) +
                  "px size=" + (thinDown ? QString("1") : px(row.number("height"))) + "px>";
        return {.before = markup};
    }

    Piece box(const Placed& object) override {
        const LayoutRow& row = *object.row;
        const int width = row.number("width"), height = row.number("height"), hpos = row.number("hpos"),
                  pen = row.number("pensize");
        QString markup = "<table";
        if (width != 0)
            markup += " width=\"" + px(width) + "px\"";
        if (height != 0)
            markup += " height=\"" + px(height) + "px\"";
        // A box filled with a colour keeps it, or the white texts on it would vanish.
        const QString fill = colourOf(row, "fill");
        // The condition names each part that may follow, so a box with none of them gets no style
        // attribute. Positions are converted from layout units, but the pen is used as pixels
        // unchanged.
        if (object.vpos != 0 || hpos != 0 || pen != 0 || !fill.isEmpty()) {
            markup += " style=\"";
            if (object.vpos != 0 || hpos != 0)
                markup += "position:absolute;";
            if (object.vpos != 0)
                markup += "top:" + px(object.vpos) + "px;";
            if (hpos != 0)
                markup += "left:" + px(hpos) + "px;";
            if (pen != 0) {
                for (const char* side : {"left", "right", "top", "bottom"})
                    markup += QString("border-%1:%2px;").arg(side).arg(pen);
            }
            if (!fill.isEmpty())
                markup += "background:" + fill + ";";
            markup += "\"";
        }
        return {.before = markup + "></table>"};
    }

    QString blankRow() const override { return {}; }
    QString smallGap() const override { return {}; }
    QString escaped(const QString& value) const override { return plain_ ? value : escapedHtml(value); }

private:
    /// The picture's file is named once, as the layout is read.
    Piece image(const Placed& object) const {
        const LayoutRow& row = *object.row;
        QString markup = "<img";
        if (row.number("width") != 0)
            markup += " width=\"" + px(row.number("width")) + "\"";
        if (row.number("height") != 0)
            markup += " height=\"" + px(row.number("height")) + "\"";
        // The value becomes fixed markup when the band is compiled, so an expression that depends
        // on the data row still shows the same picture on each one.
        const Value source = Expression(row.text("expr"), layout_).evaluate();
        markup += " src=\"" +
                  escapedHtml(source.is(ValueType::Text) ? source.text().trimmed() : source.toDisplay()) +
                  "\"";
        markup += " style=\"float:left;";
        if (row.number("hpos") != 0)
            markup += "position:absolute;left:" + px(row.number("hpos")) + "px;";
        return {.before = markup + "\">"};
    }

    bool plain_;
    QString layout_;
};

/// The file as it is written: every write ends its line.
class HtmlFile : public banded::Sink {
public:
    // Both references are borrowed, so the layout and the dialect must outlive this object.
    HtmlFile(banded::Compiled& layout, const HtmlDialect& dialect, bool plain)
        : layout_(layout), dialect_(dialect), plain_(plain) {}

    void write(const QString& text) { out_ += text + "\r\n"; }

    // Filling reads the current data row, so the alias must already stand on the right one. On a
    // plain page only page header rows get a break, and only if they contain no tag starting with
    // a capital T. Otherwise a row ends with a break unless it has a line and no right-aligned
    // text.
    QString row(const RowTemplate& row, bool inPageHeader = false) const {
        const QString text = layout_.fill(row, dialect_);
        if (plain_) {
            const bool marksItsOwnLines = text.contains("<T") || text.contains("</T");
            return inPageHeader && !marksItsOwnLines ? text + "<br>" : text;
        }
        return "<span>" + text + (row.hasLine && !row.hasRightText ? "</span>" : "</span><br>");
    }

    void rows(const BandTemplate& band) override {
        if (!layout_.enters(band))
            return;
        // The line end added here and the one from write leave an empty line after each row.
        for (const RowTemplate& each : band.rows)
            write(row(each) + "\r\n");
    }

    // Closes the groups from innermost to outermost. For two groups the lines run: two opening
    // spans, inner footer, closing span, outer footer, closing span. The lines are gathered first
    // because each outer span has to go in front of them all. Spans are added even when a footer
    // is not entered, which keeps them paired.
    void closingFooters() override {
        QStringList lines;
        for (auto group = layout_.groups.rbegin(); group != layout_.groups.rend(); ++group) {
            if (layout_.enters(group->footer)) {
                for (const RowTemplate& each : group->footer.rows)
                    lines << row(each);
            }
            lines.prepend(plain_ ? "" : "<span>");
            lines << (plain_ ? "" : "</span>");
        }
        write(lines.join("\r\n"));
    }

    // The span pair stands outside the test, so a band whose condition fails still leaves balanced
    // markup. On a plain page the pair becomes two empty lines.
    void pageHeader() {
        write(plain_ ? "" : "<span>");
        if (layout_.enters(layout_.pageHeader)) {
            for (const RowTemplate& each : layout_.pageHeader.rows)
                write(row(each, true));
        }
        write(plain_ ? "" : "</span>");
    }

    void pageFooter() {
        write(plain_ ? "" : "<span>");
        write(plain_ ? "" : "<span></span><br>");
        if (layout_.enters(layout_.pageFooter)) {
            for (const RowTemplate& each : layout_.pageFooter.rows)
                write(row(each));
        }
        write(plain_ ? "" : "</span>");
    }

    const QString& text() const { return out_; }

private:
    banded::Compiled& layout_;
    const HtmlDialect& dialect_;
    bool plain_;
    QString out_;
};

} // namespace

void writeBandedHtml(const Layout& layout, const QString& path, const BandedOptions& options) {
    banded::Run run(layout, path, false);
    banded::Compiled& compiled = run.compiled;

    HtmlDialect dialect(options.plain, layout.name);
    HtmlFile file(compiled, dialect, options.plain);
    for (const char* line :
         {"<html>", "<head>",
          R"(  <meta http-equiv="Content-Type" content="text/html; charset=windows-1250">)",
          R"(  <link href="../css/styly.css" rel="stylesheet">)", "  <title>Detail</title>", "</head>"})
        file.write(line);
    // The bands have no rows to write until this makes the templates. The file object, made
    // earlier, sees them because it holds the compiled layout by reference.
    compiled.compile(dialect);
    file.write(options.plain ? "<body>" : R"(<body leftmargin="2" topmargin="2">)");
    file.rows(compiled.title);
    if (compiled.hasPageHeader)
        file.pageHeader();
    file.rows(compiled.columnHeader);
    banded::standOnARow();
    const std::optional<RelatedPlace> last = banded::recordLoop(
        compiled, dialect, options.scope, file, {.detailNeedsFirstLine = true, .progress = {}});
    // The closing bands are filled inside the callback because their formulas and values are
    // evaluated on whatever row is current at that moment, and the loop has handed back the place
    // to use.
    banded::onLastRow(last, [&] {
        file.rows(compiled.columnFooter);
        if (compiled.hasSummary)
            file.rows(compiled.summary);
        if (compiled.hasPageFooter)
            file.pageFooter();
    });
    file.write("</body>");
    file.write("</html>");
    // The whole page is encoded and written at once, so a formula that throws on any row ends the
    // run before this write.
    writeBytes(path, encode(file.text()));
}

} // namespace tavelorn::report

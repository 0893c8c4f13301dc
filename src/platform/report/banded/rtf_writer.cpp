/*
 * Writes a banded report as an RTF document. RtfDialect turns each placed object into a piece of
 * RTF while the layout is compiled, and RtfFile, as the Sink of the record loop, fills the
 * resulting rows and gathers them in one string. writeBandedRtf fixes the order: font table,
 * compiling, page header and footer, then the data bands. Compiling has to come before any band is
 * filled and before the form fields are counted.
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

/// Layout units as twips.
QString twips(int units) {
    // Seven units make one twip, rounded to the nearest: 105 units give 15 and 100 give 14.
    return QString::number(std::lround(units / 7.0));
}

QString escapedRtf(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += "\\line ";
        else if (c == u'\r')
            continue;
        else if (!canEncode(c))
            out += QString("\\u%1?").arg(qint16(c.unicode()));
        else
            out += c;
    }
    return out;
}

// The index is a sum of bits: 1 bold, 2 italic, 4 underlined. So 5 is bold and underlined.
const char* const fontStyles[]{"", "\\b", "\\i", "\\b\\i", "\\ul", "\\b\\ul", "\\i\\ul", "\\b\\i\\ul"};

// Every %1 takes the same number, so the bookmark's start, its end and the field's name agree.
QString textFormField(int n) {
    return QString(
               "{\\field{\\*\\fldinst {{\\*\\bkmkstart POLE%1} FORMTEXT }{{\\*\\datafield "
               "000000001400000005546578743100000000000000000000000000}{\\*\\formfield{\\fftype0\\fftypetxt0"
               "\\ffhps20{\\*\\ffname POLE%1}}}}}{\\fldrslt {\\lang1024 \\u8194\\'20\\u8194\\'20\\u8194\\'20"
               "\\u8194\\'20\\u8194\\'20}}}{{\\*\\bkmkend POLE%1}}")
        .arg(n);
}

QString checkBoxFormField(int n) {
    return QString(
               "{\\*\\bkmkstart POLE%1}{\\field\\fldpriv{\\*\\fldinst { FORMCHECKBOX }{{\\*\\datafield "
               "01000000140000000c5a619a6b7274e1766163ed3100000000000000000000000000}{\\*\\formfield{"
               "\\fftype1"
               "\\fftypetxt0\\ffhps20{\\*\\ffname POLE%1}\\ffdefres0}}}}{\\fldrslt }}{\\*\\bkmkend POLE%1}")
        .arg(n);
}

// Keeps a reference to the font list, which must outlive it and keep its order, because fonts are
// written as positions in that list.
class RtfDialect : public banded::Dialect {
public:
    explicit RtfDialect(const QStringList& fonts) : fonts_(fonts) {}

    Piece text(const Placed& object, int value) override {
        const LayoutRow& row = *object.row;
        const int hpos = row.number("hpos");
        QString before;
        // A hanging indent: the negative first-line indent cancels the left one, and the tab below
        // then brings the first line to where wrapped lines start. With hpos 700 this gives
        // \fi-100\li100.
        if (row.logical("stretch") && row.number("width") > 60000)
            before += "\\fi-" + twips(hpos) + "\\li" + twips(hpos);
        if (hpos != 0)
            before += "\\tx" + twips(hpos) + "\\tab";
        // Font numbers start at 1, as in the table that writeBandedRtf writes. \fs counts half
        // points, so size 10 becomes \fs20.
        before += "{\\f" + QString::number(fonts_.indexOf(row.text("fontface").trimmed()) + 1) + "\\fs" +
                  QString::number(2 * row.number("fontsize"));
        // The range check keeps the index inside fontStyles; style 0 adds nothing.
        const int style = row.number("fontstyle");
        if (style >= 1 && style <= 7)
            before += fontStyles[style];
        // The space ends the last control word. Without it a value such as 15 would be read as
        // more digits of the font size.
        before += " ";
        // A form field stands in the place of the value, on every row.
        if (row.number("totaltype") == 0) {
            const QString comment = row.text("comment");
            // The group opened in before is closed here directly, as a form field has no value and
            // no after part.
            if (comment.contains("FORMTEXT"))
                return {.before = before + textFormField(++formFields) + "}"};
            if (comment.contains("FORMCHECKBOX"))
                return {.before = before + checkBoxFormField(++formFields) + "}"};
        }
        return {.before = before, .after = "}", .value = value, .dropsWhenEmpty = true};
    }

    Piece line(const Placed& object) override {
        const LayoutRow& row = *object.row;
        // At least 1, so that a pen size of 0 still leaves a threshold for thin lines.
        const int pen = std::max(1, row.number("pensize"));
        // 105 units are the 15 twips that one step of pen size draws. A side thinner than the pen
        // is flattened, which makes the line straight: width 100, height 7000 and pen 1 give a
        // vertical line from 0,0 to 0,1000.
        const bool thinAcross = row.number("width") < 105 * pen, thinDown = row.number("height") < 105 * pen;
        const QString width = twips(row.number("width")), height = twips(row.number("height"));
        return {.before = "{\\*\\do\\dobxcolumn\\dobypara\\dodhgt" + twips(object.vpos) + "\\dpline\\dpptx" +
                          (thinAcross ? QString("0") : width) + "\\dppty" +
                          (thinDown ? QString("0") : height) + "\\dpx" + twips(row.number("hpos")) +
                          "\\dpy0\\dpxsize" + (thinAcross ? QString("1") : width) + "\\dpysize" +
                          (thinDown ? QString("1") : height) + "\\dplinesolid\\dplinew" +
                          QString::number(15 * row.number("pensize")) + "}"};
    }

    Piece box(const Placed& object) override {
        const LayoutRow& row = *object.row;
        return {.before = "{\\*\\do\\dobxcolumn\\dobypara\\dodhgt" + twips(object.vpos) + "\\dprect\\dpx" +
                          twips(row.number("hpos")) + "\\dpy0\\dpxsize" + twips(row.number("width")) +
                          "\\dpysize" + twips(row.number("height")) + "\\dplinesolid\\dplinew" +
                          QString::number(15 * row.number("pensize")) + "\\dpfillpat0}"};
    }

    // \pard clears the paragraph's tab stops and indents, which would otherwise carry over to the
    // next row.
    QString blankRow() const override { return "\\par\\pard"; }
    QString smallGap() const override { return "{\\fs1\\fs16\\par\\pard}"; }
    QString escaped(const QString& value) const override { return escapedRtf(value); }

    // Counts up while the layout is compiled and numbers the fields from 1.
    int formFields = 0;

private:
    const QStringList& fonts_;
};

class RtfFile : public banded::Sink {
public:
    RtfFile(banded::Compiled& layout, const RtfDialect& dialect) : layout_(layout), dialect_(dialect) {}

    // Leaves the line open, while write ends it with CR LF.
    void put(const QString& text) { out_ += text; }
    void write(const QString& text) { out_ += text + "\r\n"; }

    /// A line that holds text ends its paragraph; one that comes out empty leaves none.
    QString row(const RowTemplate& row) const {
        QString text = layout_.fill(row, dialect_);
        // A row that holds only drawings gets no paragraph of its own, so they hang on the
        // paragraph that follows.
        if (row.hasText && !text.isEmpty())
            text += "\\par\\pard";
        return text;
    }

    void rows(const BandTemplate& band) override {
        if (!layout_.enters(band))
            return;
        for (const RowTemplate& each : band.rows) {
            if (const QString text = row(each); !text.isEmpty())
                write(text);
        }
    }

    // Called after the group's footer, so the break falls between the footer and the next header.
    void groupEnded(const banded::Group& group) override {
        if (group.pageBreak)
            write("\\page");
    }

    void closingFooters() override {
        QString text;
        // Inner groups first, as in the record loop. groupEnded is not called here, so no page
        // break follows the last group.
        for (auto group = layout_.groups.rbegin(); group != layout_.groups.rend(); ++group) {
            if (!layout_.enters(group->footer))
                continue;
            for (const RowTemplate& each : group->footer.rows)
                text += row(each);
        }
        write(text);
    }

    /// The document's header or footer, filled once before the data.
    void frame(const QString& opening, int height, const BandTemplate& band) {
        QString text =
            "{" + opening + QString::number(height) + (layout_.fonts.isEmpty() ? "" : " \\f1\\fs20");
        if (layout_.enters(band)) {
            for (const RowTemplate& each : band.rows)
                text += row(each);
        }
        write(text + "}");
    }

    const QString& text() const { return out_; }

private:
    banded::Compiled& layout_;
    const RtfDialect& dialect_;
    QString out_;
};

} // namespace

void writeBandedRtf(const Layout& layout, const QString& path, const BandedOptions& options) {
    // Has to come first: a missing table or a file that can't be created then stops the export
    // before the alias moves.
    banded::Run run(layout, path, true);
    banded::Compiled& compiled = run.compiled;

    RtfDialect dialect(compiled.fonts);
    RtfFile file(compiled, dialect);
    // The code page is named so that a word processor outside a Czech Windows reads the letters right.
    file.put("{\\rtf\\ansi\\ansicpg1250");
    // Without fonts there is no table, and this just ends the line that put left open.
    if (compiled.fonts.isEmpty()) {
        file.write("");
    } else {
        QString table = " {\\fonttbl";
        for (qsizetype font = 0; font < compiled.fonts.size(); ++font)
            table += QString("{\\f%1 %2;}").arg(font + 1).arg(escapedRtf(compiled.fonts[font]));
        file.write(table + "}");
        file.write("\\f1\\fs20");
    }
    // Text pieces count their form fields during this call, so the count below is known only after
    // it.
    compiled.compile(dialect);
    // \formprot lets a reader fill in the fields but not change the rest of the document.
    if (dialect.formFields > 0)
        file.write("\\formprot\\formshade");
    if (compiled.hasPageHeader)
        file.frame("\\header \\pard\\plain \\tqr\\tx", compiled.pageHeaderHeight, compiled.pageHeader);
    if (compiled.hasPageFooter)
        file.frame("\\footer \\pard\\plain \\tqr\\tx", compiled.pageFooterHeight, compiled.pageFooter);
    // 300 twips are about 5 mm.
    file.write("\\margl300\\margr300\\margt300\\margb300");
    file.rows(compiled.title);
    file.rows(compiled.columnHeader);
    // Matters when the scope starts from the current row, since recordLoop then doesn't go to the
    // top itself.
    banded::standOnARow();
    const std::optional<RelatedPlace> last =
        banded::recordLoop(compiled, dialect, options.scope, file,
                           {.detailNeedsFirstLine = false, .progress = options.progress});
    // The column footer and the summary are filled on the last row of the scope, not where the
    // walk stopped.
    banded::onLastRow(last, [&] {
        file.rows(compiled.columnFooter);
        if (compiled.hasSummary)
            file.rows(compiled.summary);
    });
    // Closes the group that the \rtf header opened.
    file.write("\\par}");
    // The text goes out in one piece at the end; until then the file stays as empty as Run left
    // it.
    writeBytes(path, encode(file.text()));
}

} // namespace tavelorn::report

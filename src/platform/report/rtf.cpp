/*
 * Turns measured pages into RTF in two passes. The first gathers the fonts and colours, because
 * their tables stand in the head and texts refer to them by number. The second takes the items in
 * page order: lines and boxes are written at once, while texts wait in line_ until one at another
 * height closes the paragraph. The last paragraph has no such successor, so the caller must close
 * it with endLine().
 */
#include "platform/report/rtf.h"

#include "platform/files/files.h"
#include "platform/report/layout.h"
#include "platform/values/code_page.h"

namespace tavelorn::report {
namespace {

QString colourText(const Rgb& color) {
    return QString("%1,%2,%3").arg(color.red).arg(color.green).arg(color.blue);
}

// Black sums to 0 and a colour not given to -3, so neither enters the table and both are written
// as colour 0, the automatic one.
bool isListed(const Rgb& color) {
    return color.red + color.green + color.blue > 0;
}

QString patternOf(int penPattern) {
    switch (penPattern) {
    case 1: return "\\dplinedot";
    case 2: return "\\dplinedash";
    case 3: return "\\dplinedado";
    case 4: return "\\dplinedadodo";
    case 8: return "\\dplinesolid";
    default: return {};
    }
}

// The backslash goes first; later it would double the backslashes just put before the braces.
// "{a}" becomes "\{a\}".
QString escaped(QString text) {
    return text.replace('\\', "\\\\").replace('{', "\\{").replace('}', "\\}");
}

class RtfWriter {
public:
    RtfWriter(const Document& document, int dpi) : dpi_(dpi) {
        for (const Page& page : document.pages) {
            for (const PageItem& item : page.items) {
                if (const auto* text = std::get_if<TextItem>(&item)) {
                    addOnce(fonts_, text->font.face.trimmed());
                    if (isListed(text->pen))
                        addOnce(colours_, colourText(text->pen));
                    if (isListed(text->fill))
                        addOnce(colours_, colourText(text->fill));
                }
            }
        }
    }

    QString start() const {
        QString head = "{\\rtf\\ansicpg1250\\lang1029";
        if (!fonts_.isEmpty()) {
            head += " {\\fonttbl";
            for (qsizetype font = 0; font < fonts_.size(); ++font)
                head += QString("{\\f%1 %2;}").arg(font + 1).arg(fonts_[font]);
            // The first font at 10 points is the default, as \fs counts half points.
            head += "}\\f1\\fs20";
        }
        QString colours;
        if (!colours_.isEmpty()) {
            // The semicolon right after \colortbl makes an empty entry 0, so the listed colours
            // count from 1, as numberIn() numbers them.
            colours = " {\\colortbl;";
            for (const QString& colour : colours_) {
                const QStringList parts = colour.split(u',');
                colours += QString("\\red%1\\green%2\\blue%3;").arg(parts[0], parts[1], parts[2]);
            }
            colours += "}";
        }
        return head + "\r\n" + colours + "\r\n\\marglsxn850\\margrsxn850\\margtsxn850\\margbsxn850\r\n";
    }

    QString item(const PageItem& item) {
        if (const auto* text = std::get_if<TextItem>(&item))
            return this->text(*text);
        if (const auto* line = std::get_if<LineItem>(&item)) {
            const int left = at(line->from.x()), width = at(line->to.x() - line->from.x()),
                      height = at(line->to.y() - line->from.y());
            // An extent below 5 becomes 0, which makes a nearly level or upright line exactly so.
            const QString w = QString::number(width < 5 ? 0 : width),
                          h = QString::number(height < 5 ? 0 : height);
            return QString("{\\*\\do\\dobxcolumn\\dobypara\\dodhgt%1\\dpline\\dpptx%2\\dppty%3\\dpx%"
                           "1\\dpy0\\dpxsize%2"
                           "\\dpysize%3%4\\dplinew%5}\r\n")
                .arg(left)
                .arg(w, h, patternOf(line->pen.pattern))
                .arg(line->pen.size);
        }
        if (const auto* box = std::get_if<BoxItem>(&item)) {
            return QString(
                       "{\\*\\do\\dobxcolumn\\dobypara\\dodhgt%1\\dprect\\dpx%1\\dpy0\\dpxsize%2\\dpysize%3%4"
                       "\\dplinew%5\\dpfillpat0}\r\n")
                .arg(at(box->box.left()))
                .arg(at(box->box.width()))
                .arg(at(box->box.height()))
                .arg(patternOf(box->pen.pattern))
                .arg(box->pen.size);
        }
        return {};
    }

    /// Writes the paragraph that is being gathered.
    QString endLine() {
        if (line_.empty())
            return {};
        // Items come in the layout's order, but each \tab moves on to the next stop to the right,
        // so the pieces must stand from left to right. The stable sort keeps pieces at one
        // position in the order they came.
        std::ranges::stable_sort(line_, {}, &Piece::position);
        QString stops, texts;
        for (const Piece& piece : line_) {
            stops += piece.stop;
            texts += piece.text;
        }
        line_.clear();
        // The stops of the paragraph go before its texts, and \pard clears them for the next one.
        return stops + texts + "\\par\\pard\r\n";
    }

private:
    struct Piece {
        int position;
        QString stop, text;
    };

    static void addOnce(QStringList& list, const QString& entry) {
        if (!list.contains(entry))
            list << entry;
    }
    // Gives 0 for an entry that is not listed. The constructor listed the faces trimmed and the
    // colours by isListed(), so lookups must do the same.
    static int numberIn(const QStringList& list, const QString& entry) {
        return int(list.indexOf(entry)) + 1;
    }

    // At 96 dpi 10,000 units, one inch, give 96 * 960 / 70, rounded to 1317. Starting from a
    // double keeps the product from overflowing an int.
    int at(int units) const { return int(std::lround(double(dpi_) * units * 960 / unitsPerInch / 70)); }

    // Gathers the text into line_ and returns only what has to be written before it: the paragraph
    // that it closes, or nothing. Blank texts are dropped and do not close a paragraph.
    QString text(const TextItem& item) {
        const QString text = item.text.trimmed();
        if (text.isEmpty())
            return {};
        QString written;
        const int bottom = at(item.box.top()) + at(item.box.height());
        // Compared with the text gathered last, not with the first of the line: after a bottom of
        // 1000 one of 1080 joins the paragraph, and 1160 still joins after that, but 1181 would
        // begin a new one.
        if (top_ > 0 && std::abs(top_ - bottom) > 100)
            written = endLine();
        top_ = bottom;

        const int left = at(item.box.left()), right = left + at(item.box.width());
        const bool toRight = item.alignment == Alignment::Right;
        const int stop = toRight ? right : left;
        const char* kind = toRight                               ? "\\tqr\\tx"
                           : item.alignment == Alignment::Centre ? "\\tqc\\tx"
                                                                 : "\\tql\\tx";
        static const char* const styles[]{"",     "\\b",     "\\i",     "\\b\\i",
                                          "\\ul", "\\b\\ul", "\\i\\ul", "\\b\\i\\ul"};
        // Keeps bold, italic and underline, which index the table above; strike-out is dropped, so
        // 129 gives 1, bold.
        const int style = item.font.style & 7;
        // A text at the very margin needs no tab to reach it.
        line_.push_back({stop, stop > 0 ? kind + QString::number(stop) : QString(),
                         QString("%1{\\f%2\\fs%3\\cf%4\\cb%5%6\\lang1029 %7}")
                             .arg(stop > 0 ? "\\tab" : "")
                             .arg(numberIn(fonts_, item.font.face.trimmed()))
                             .arg(2 * item.font.size)
                             .arg(isListed(item.pen) ? numberIn(colours_, colourText(item.pen)) : 0)
                             .arg(isListed(item.fill) ? numberIn(colours_, colourText(item.fill)) : 0)
                             .arg(styles[style], escaped(text))});
        return written;
    }

    int dpi_;
    QStringList fonts_, colours_;
    std::vector<Piece> line_;
    // The bottom of the text gathered last, 0 before the first.
    int top_ = 0;
};

} // namespace

void writeRtf(const Document& document, const QString& path, int screenDpi) {
    RtfWriter writer(document, screenDpi);
    QString rtf = writer.start();
    for (const Page& page : document.pages) {
        for (const PageItem& item : page.items)
            rtf += writer.item(item);
    }
    rtf += writer.endLine() + "\\par}\r\n";
    writeBytes(path, encode(rtf));
}

} // namespace tavelorn::report

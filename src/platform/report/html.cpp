/*
 * Turns the pages of a document into one HTML text and writes it to a file. writeHtml makes an
 * HtmlPage for each page, holding that page's distance from the top, and std::visit hands it the
 * items in page order, so a later item lies over an earlier one. The visitor converts layout units
 * to screen pixels and returns one element, or an empty text for an item that leaves nothing in
 * the file.
 */
#include "platform/report/html.h"

#include "platform/files/files.h"
#include "platform/report/layout.h"
#include "platform/values/code_page.h"

namespace tavelorn::report {
namespace {

// A negative part, the default of the layout's colour fields, counts as 0. Each part takes two hex
// digits, so 255, 128, 10 gives #FF800A.
QString colour(const Rgb& color) {
    const auto part = [](int value) {
        return QString("%1").arg(std::max(0, value), 2, 16, QChar(u'0')).toUpper();
    };
    const QString written = '#' + part(color.red) + part(color.green) + part(color.blue);
    return written == u"#FFFFFF" ? QString("transparent") : written;
}

// A pattern without a name here leaves border-style empty, which browsers ignore, so the border
// stays undrawn.
QString pattern(int penPattern) {
    switch (penPattern) {
    case 1: return "dotted";
    case 2:
    case 3:
    case 4: return "dashed";
    case 8: return "solid";
    default: return {};
    }
}

// The ampersand has to go first, or the & of a fresh &lt; would be escaped again.
QString escaped(QString text) {
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

class HtmlPage {
public:
    HtmlPage(int dpi, int pageTop) : dpi_(dpi), pageTop_(pageTop) {}

    QString operator()(const TextItem& item) const {
        const QString text = item.text.trimmed();
        // Blank text writes nothing, not even its background.
        if (text.isEmpty())
            return {};
        const char* alignment = item.alignment == Alignment::Right    ? "right"
                                : item.alignment == Alignment::Centre ? "center"
                                                                      : "left";
        QString opening, closing;
        // Closing tags are put in front of one another so that they nest: style 3 gives
        // <b><i>text</i></b>.
        for (const auto& [flag, tag] : {std::pair(1, "b"), {2, "i"}, {4, "u"}, {128, "s"}}) {
            if (item.font.style & flag) {
                opening += QString("<%1>").arg(tag);
                closing.prepend(QString("</%1>").arg(tag));
            }
        }
        // The printed text is joined on after the last arg(), so a "%1" inside it stays as it is.
        return QString("<span style=\"position:absolute;left:%1px;top:%2px;width:%3px;text-align:%4;"
                       "background-color:%5\">")
                   .arg(x(item.box.left()))
                   .arg(y(item.box.top()))
                   .arg(x(item.box.width()))
                   .arg(alignment, item.fill.isGiven() ? colour(item.fill) : QString("transparent")) +
               QString("<font face=\"%1\"><font style=\"font-size:%2pt\"><font style=\"color:%3\">")
                   .arg(item.font.face)
                   .arg(item.font.size)
                   .arg(colour(item.pen)) +
               opening + escaped(text) + closing + "</font></font></font></span>";
    }
    QString operator()(const LineItem& item) const {
        const int width = x(item.to.x() - item.from.x()), height = x(item.to.y() - item.from.y());
        return QString(
                   "<div class=\"base\" style=\"position:absolute;left:%1px;top:%2px;width:%3px;height:%4px;"
                   "border-width:0px;border-%5-width:%6px;border-color:%7;border-style:%8\"></div>")
            .arg(x(item.from.x()))
            .arg(y(item.from.y()))
            .arg(width < 5 ? 0 : width)
            .arg(height < 5 ? 0 : height)
            .arg(height < 5 ? "top" : "left")
            .arg(item.pen.size)
            .arg(colour(item.pen.color), pattern(item.pen.pattern));
    }
    QString operator()(const BoxItem& item) const {
        return QString(
                   "<div class=\"base\" style=\"position:absolute;left:%1px;top:%2px;width:%3px;height:%4px;"
                   "border-width:%5px;border-color:%6;border-style:%7\"></div>")
            .arg(x(item.box.left()))
            .arg(y(item.box.top()))
            .arg(x(item.box.width()))
            .arg(x(item.box.height()))
            .arg(item.pen.size)
            .arg(colour(item.pen.color), pattern(item.pen.pattern));
    }
    // std::visit needs an overload for this kind too; the empty text makes writeHtml skip it.
    QString operator()(const PictureItem&) const { return {}; }

private:
    // Adds no page offset, so it serves for widths and heights as well: 2500 units are 24 pixels
    // at 96 dpi.
    int x(int units) const { return int(std::lround(double(dpi_) * units / unitsPerInch)); }
    int y(int units) const { return x(units) + pageTop_; }

    int dpi_;
    int pageTop_;
};

} // namespace

void writeHtml(const Document& document, const QString& path, int screenDpi) {
    QString html =
        "<html><head><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
        "<title>" +
        path + "</title></head><body>\r\n";
    // Kept as a fraction and rounded only for each page, so that rounding does not add up: pages
    // of 1122.24 pixels put the fifth at 4489, not 4488.
    double pageTop = 0;
    for (const Page& page : document.pages) {
        const HtmlPage writer(screenDpi, int(std::lround(pageTop)));
        for (const PageItem& item : page.items) {
            if (const QString line = std::visit(writer, item); !line.isEmpty())
                html += line + "\r\n";
        }
        pageTop += double(screenDpi) * page.size.height() / unitsPerInch;
    }
    html += "</body></html>\r\n";
    // The bytes have to be in the code page that the meta tag names.
    writeBytes(path, encode(html));
}

} // namespace tavelorn::report

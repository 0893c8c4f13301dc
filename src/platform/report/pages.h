#pragma once

#include <QRect>
#include <QString>

#include <variant>
#include <vector>

class QPainter;

namespace tavelorn::report {

/// A colour of a layout: components 0 to 255, or none given.
struct Rgb {
    int red = -1, green = -1, blue = -1;

    bool isGiven() const { return red >= 0 && green >= 0 && blue >= 0; }
    bool operator==(const Rgb&) const = default;
};

/// A font of a layout: the face, its size in points and the style as a sum of 1 bold, 2 italic, 4 underline
/// and 128 strike-out.
struct Font {
    QString face;
    int size = 10;
    int style = 0;

    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Right, Centre };

/// All positions are in layout units from the sheet's top left corner.
struct TextItem {
    QRect box;
    QString text;
    Font font;
    Rgb pen, fill;
    Alignment alignment = Alignment::Left;
    /// Broken into lines at the box's width; else one line, cut at the box.
    bool wraps = false;
};

/// A pen pattern is 0 none, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot, 8 solid; a pen size of n is n
/// pixels of a 96 dpi screen, and 0 a hairline.
struct Pen {
    int size = 0;
    int pattern = 8;
    Rgb color;
};

struct LineItem {
    QPoint from, to;
    Pen pen;
};

struct BoxItem {
    QRect box;
    Pen pen;
    Rgb fill;
};

struct PictureItem {
    QRect box;
    QString file;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, PictureItem>;

/// What a layout printed on one sheet, measured but not painted: every listener paints or writes it.
struct Page {
    QSize size; ///< of the sheet
    std::vector<PageItem> items;
};

/// The pages of one print job, in order.
struct Document {
    QString title;
    std::vector<Page> pages;
};

/// Paints a page onto any device, the sheet's top left corner at the painter's origin. `pixelsPerUnit` is
/// what one layout unit is on the device: its dots per inch / 10,000. With `pictureDpi` above 0 a picture
/// goes onto the device with at most that many of its dots per inch of the sheet.
void paintPage(QPainter& painter, const Page& page, double pixelsPerUnit, int pictureDpi = 0);

/// Starts Qt's painting when no window has, as in a program without a display that writes PDF files. Throws
/// Error when the program started Qt without it.
void needPainting();

/// The height in layout units that a text takes in the font, broken at `width` or on one line.
int measuredHeight(const QString& text, const Font& font, int width, bool wraps);

} // namespace tavelorn::report

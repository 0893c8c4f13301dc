/*
 * Paints the items of a page through a QPainter and measures text for whoever lays the pages out.
 * Both sides build their fonts with qtFont in layout units, and paintPage scales the painter to
 * the device, so a measured height fits what is painted. Pictures and font metrics are kept in
 * static hashes for the life of the process, without locks, so the calls belong on one thread.
 */
#include "platform/report/pages.h"

#include "platform/report/layout.h"

#include "platform/values/error.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace tavelorn::report {
namespace {

/// Fonts are sized in layout units, so that the text measures and paints alike on every device.
QFont qtFont(const Font& font) {
    QFont made(font.face.isEmpty() ? QString("Noto Sans") : font.face);
    // A point is 1/72 inch, so 10 points are 1388 units. Qt refuses a size of 0, hence the least
    // of 1.
    made.setPixelSize(std::max(1, font.size * unitsPerInch / 72));
    made.setBold(font.style & 1);
    made.setItalic(font.style & 2);
    made.setUnderline(font.style & 4);
    made.setStrikeOut(font.style & 128);
    // Hinting would fit the letters to the dots of one device and change their widths.
    made.setHintingPreference(QFont::PreferNoHinting);
    made.setKerning(true);
    return made;
}

QColor qtColor(const Rgb& color, const QColor& otherwise) {
    return color.isGiven() ? QColor(color.red, color.green, color.blue) : otherwise;
}

int textFlags(const TextItem& item) {
    const int horizontal = item.alignment == Alignment::Right    ? Qt::AlignRight
                           : item.alignment == Alignment::Centre ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | (item.wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// Pen sizes are in pixels of 1/96 inch, about 104 units: size 2 is some 208 units wide, and size 0
// still draws half a pixel.
QPen qtPen(const Pen& pen) {
    static constexpr double unitsPerPixel = double(unitsPerInch) / 96;
    QPen made(qtColor(pen.color, Qt::black), pen.size > 0 ? pen.size * unitsPerPixel : unitsPerPixel / 2);
    switch (pen.pattern) {
    case 0: return Qt::NoPen;
    case 1: made.setStyle(Qt::DotLine); break;
    case 2: made.setStyle(Qt::DashLine); break;
    case 3: made.setStyle(Qt::DashDotLine); break;
    case 4: made.setStyle(Qt::DashDotDotLine); break;
    default: made.setStyle(Qt::SolidLine);
    }
    // Other caps would lengthen the line beyond its ends.
    made.setCapStyle(Qt::FlatCap);
    return made;
}

// A file is read once, and a failed read is kept as a null image. The reference is good only until
// the next call, which may move the entries of the hash.
const QImage& pictureOf(const QString& file) {
    static QHash<QString, QImage> pictures;
    auto found = pictures.find(file);
    if (found == pictures.end())
        found = pictures.insert(file, QImageReader(file).read());
    return *found;
}

/// A picture fitted into `size` layout units, with no more dots than `dotsPerInch` give it there.
QImage atResolution(const QImage& picture, QSize size, int dotsPerInch) {
    // Multiplied in 64 bits before dividing: 20,000 units at 300 dpi allow 600 dots. Pictures are
    // only ever made smaller.
    const QSize most(std::max(1, int(qint64(size.width()) * dotsPerInch / unitsPerInch)),
                     std::max(1, int(qint64(size.height()) * dotsPerInch / unitsPerInch)));
    if (picture.width() <= most.width() && picture.height() <= most.height())
        return picture;
    return picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

struct Painter {
    QPainter& painter;
    int pictureDpi;

    void operator()(const TextItem& item) const {
        if (item.fill.isGiven())
            painter.fillRect(item.box, qtColor(item.fill, Qt::white));
        painter.setFont(qtFont(item.font));
        painter.setPen(qtColor(item.pen, Qt::black));
        painter.drawText(item.box, textFlags(item), item.text);
    }
    void operator()(const LineItem& item) const {
        painter.setPen(qtPen(item.pen));
        painter.drawLine(item.from, item.to);
    }
    void operator()(const BoxItem& item) const {
        painter.setPen(qtPen(item.pen));
        // Set for every box, since the painter would otherwise keep the brush of the one before.
        painter.setBrush(item.fill.isGiven() ? QBrush(qtColor(item.fill, Qt::white)) : QBrush(Qt::NoBrush));
        painter.drawRect(item.box);
    }
    void operator()(const PictureItem& item) const {
        const QImage& picture = pictureOf(item.file);
        if (picture.isNull())
            return;
        // Keeps the proportions and the top left corner: a picture of 400 by 200 in a box of
        // 10,000 by 10,000 units takes 10,000 by 5,000.
        const QSize fitted = picture.size().scaled(item.box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(item.box.topLeft(), fitted),
                          pictureDpi > 0 ? atResolution(picture, fitted, pictureDpi) : picture);
    }
};

} // namespace

// Fonts in Qt need a QGuiApplication. A process can have only one application object, so a plain
// QCoreApplication that already runs cannot be replaced.
void needPainting() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (QCoreApplication::instance())
        throw Error("Program nemůže tisknout, nespustil grafickou část Qt.");
    // Static because Qt keeps referring to the count and the arguments as long as the application
    // lives.
    static int count = 1;
    static char name[] = "tavelorn";
    static char* arguments[] = {name, nullptr};
    new QGuiApplication(count, arguments); // lives as long as the process
}

void paintPage(QPainter& painter, const Page& page, double pixelsPerUnit, int pictureDpi) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    // Comes after the scaling, so the page size is taken in layout units: 0.0096 pixels per unit
    // is 96 dpi.
    painter.setClipRect(QRect(QPoint(), page.size));
    for (const PageItem& item : page.items)
        std::visit(Painter{painter, pictureDpi}, item);
    painter.restore();
}

int measuredHeight(const QString& text, const Font& font, int width, bool wraps) {
    // Reports measure thousands of texts in a few fonts.
    static QHash<QString, QFontMetricsF> known;
    needPainting();
    // Has to name everything that qtFont uses, or two different fonts would share metrics.
    const QString key = font.face + u'/' + QString::number(font.size) + u'/' + QString::number(font.style);
    auto found = known.find(key);
    if (found == known.end())
        found = known.insert(key, QFontMetricsF(qtFont(font)));
    const QFontMetricsF& metrics = *found;
    // One line, even for an empty text, so an empty field still has a height.
    if (!wraps || text.isEmpty())
        return int(std::ceil(metrics.height()));
    // Only the width limits the text; the height is large enough never to matter. Rounding up
    // keeps the last line whole.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    return int(std::ceil(std::max(bounds.height(), metrics.height())));
}

} // namespace tavelorn::report

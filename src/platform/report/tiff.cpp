/*
 * Paints pages of a document into RGB images and writes each as a directory of one TIFF file, or
 * counts the directories of an existing file. A page is painted, written and dropped before the
 * next, so a long document needs no more than one picture in memory. A failed write throws, and
 * the handle is closed on that way out too.
 */
#include "platform/report/tiff.h"

#include "platform/report/layout.h"
#include "platform/values/error.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <tiffio.h>

namespace tavelorn::report {
namespace {

QImage pictureOf(const Page& page, int dotsPerInch) {
    const double pixelsPerUnit = double(dotsPerInch) / unitsPerInch;
    // Adding 0.5 rounds to the nearest pixel: at 10'000 units and 200 dots to the inch, 82'677
    // units give 1653.54 and so 1654 pixels.
    QImage image(int(page.size.width() * pixelsPerUnit + 0.5), int(page.size.height() * pixelsPerUnit + 0.5),
                 QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, pixelsPerUnit);
    return image;
}

void writePage(TIFF* file, const QImage& image, int dotsPerInch, const QString& path) {
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, std::uint32_t(image.width()));
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, std::uint32_t(image.height()));
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The predictor belongs to the LZW codec, so libtiff accepts this tag only once the
    // compression is set.
    TIFFSetField(file, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(file, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(file, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(file, TIFFTAG_XRESOLUTION, float(dotsPerInch));
    TIFFSetField(file, TIFFTAG_YRESOLUTION, float(dotsPerInch));
    TIFFSetField(file, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // The default strip is worked out from the width and samples, so those must be set first.
    TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(file, 0));
    // QImage pads its rows to four bytes, so they go one by one: 1654 pixels take 4962 bytes but
    // lie 4964 apart.
    for (int row = 0; row < image.height(); ++row) {
        // libtiff takes the row as writable memory, though it only reads it.
        auto* line = const_cast<uchar*>(image.constScanLine(row));
        if (TIFFWriteScanline(file, line, std::uint32_t(row), 0) < 0)
            throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
    }
    // Ends this page's directory and starts an empty one, which is why the tags are set again for
    // each page.
    if (!TIFFWriteDirectory(file))
        throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
}

struct TiffFile {
    TIFF* handle;
    ~TiffFile() {
        if (handle)
            TIFFClose(handle);
    }
};

/// Failures are told by the results; libtiff's own messages would only go to the console.
void quieten() {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

} // namespace

void writeTiff(const Document& document, const QString& path, const TiffPages& pages) {
    needPainting();
    quieten();
    const bool adding = pages.append && QFile::exists(path);
    const TiffFile file{TIFFOpen(QFile::encodeName(path).constData(), adding ? "a" : "w")};
    if (!file.handle)
        throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
    const int last = std::min(pages.last, int(document.pages.size()));
    for (int page = std::max(1, pages.first); page <= last; ++page)
        writePage(file.handle, pictureOf(document.pages[std::size_t(page - 1)], pages.dotsPerInch),
                  pages.dotsPerInch, path);
}

int tiffPageCount(const QString& path) {
    quieten();
    const TiffFile file{TIFFOpen(QFile::encodeName(path).constData(), "r")};
    return file.handle ? int(TIFFNumberOfDirectories(file.handle)) : 0;
}

} // namespace tavelorn::report

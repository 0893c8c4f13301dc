#pragma once

#include <QProcess>
#include <QString>

namespace tavelorn {

/// The text of a PDF file as a reader finds it, pages parted by form feeds; in the layout of the page with
/// `keepLayout`. Empty when it cannot be read.
inline QString pdfText(const QString& path, bool keepLayout = false) {
    QProcess reader;
    reader.start("pdftotext", keepLayout ? QStringList{"-layout", path, "-"} : QStringList{path, "-"});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The names of the fonts of a PDF file, and whether each is embedded: "NotoSans-Regular yes".
inline QStringList pdfFonts(const QString& path) {
    QProcess reader;
    reader.start("pdffonts", {path});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        return {};
    QStringList fonts;
    const QStringList lines =
        QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype line = 2; line < lines.size(); ++line) {
        const QStringList words = lines[line].split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 5)
            fonts << words.front().section(u'+', -1) + u' ' + words[words.size() - 5];
    }
    return fonts;
}

} // namespace tavelorn

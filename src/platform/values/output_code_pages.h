#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tavelorn {

/// A code page that files for other programs can be written in, by its Windows number.
struct OutputCodePage {
    int number;
    QString caption;
};

/// 0 stands for no conversion: the bytes of code page 1250, in which the tables keep their text.
constexpr int unconvertedCodePage = 0;
/// The one that the program runs under.
constexpr int runningCodePage = 1250;

/// Those that can be chosen, the running one first.
const std::vector<OutputCodePage>& outputCodePages();

/// Text as a file in that code page holds it; a character that the code page lacks becomes "?". Throws
/// Error for a number that is not among outputCodePages() nor 0.
QByteArray encodeIn(QStringView text, int codePage);
/// The reverse, for the same numbers.
QString decodeFrom(QByteArrayView bytes, int codePage);

} // namespace tavelorn

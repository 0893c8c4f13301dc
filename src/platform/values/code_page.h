#pragma once

#include <QByteArray>
#include <QString>

namespace tavelorn {

enum class CodePage { Cp1250, Cp852 };

/// One byte per character; a character that the code page lacks becomes "?".
QByteArray encode(QStringView text, CodePage page = CodePage::Cp1250);
/// The same, added to the end of `bytes`: for one that is put together of many texts.
void appendEncoded(QByteArray& bytes, QStringView text, CodePage page = CodePage::Cp1250);
/// Each of the 256 bytes has a character of its own, so any bytes survive decode() and encode().
QString decode(QByteArrayView bytes, CodePage page = CodePage::Cp1250);

/// The byte that encode() gives one character.
unsigned char byteOf(QChar character, CodePage page = CodePage::Cp1250);
/// The character that decode() gives one byte.
QChar characterOf(unsigned char byte, CodePage page = CodePage::Cp1250);

bool canEncode(QChar character, CodePage page = CodePage::Cp1250);

/// Accented letters become plain ASCII ones, as banks want them.
QString withoutAccents(const QString& text);

} // namespace tavelorn

#include "platform/values/output_code_pages.h"

#include "platform/values/code_page.h"
#include "platform/values/error.h"

#include <QHash>

#include <array>
#include <iconv.h>
#include <map>

namespace tavelorn {
namespace {

constexpr int utf8 = 65001;

/// A single-byte code page that only the C library knows: its table is read from there once.
class ByteTable {
public:
    explicit ByteTable(const char* name) {
        const iconv_t converter = iconv_open("UTF-16LE", name);
        if (converter == iconv_t(-1))
            throw Error(QString("Kódová stránka %1 není v systému k dispozici.").arg(QLatin1String(name)));
        for (int byte = 0; byte < 256; ++byte) {
            char in = char(byte);
            char16_t out = 0;
            char* from = &in;
            char* to = reinterpret_cast<char*>(&out);
            std::size_t left = 1, room = sizeof out;
            // A byte that the code page leaves out stands for the control character of the same number.
            if (iconv(converter, &from, &left, &to, &room) == std::size_t(-1) || room != 0)
                out = char16_t(byte);
            characters_[std::size_t(byte)] = out;
            bytes_.insert(out, static_cast<unsigned char>(byte));
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
        iconv_close(converter);
    }

    QByteArray encode(QStringView text) const {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char* out = bytes.data();
        for (QChar character : text)
            *out++ = char(bytes_.value(character.unicode(), '?'));
        return bytes;
    }

    QString decode(QByteArrayView bytes) const {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (char byte : bytes)
            *out++ = characters_[static_cast<unsigned char>(byte)];
        return text;
    }

private:
    std::array<char16_t, 256> characters_{};
    QHash<char16_t, unsigned char> bytes_;
};

const ByteTable& tableOf(int codePage) {
    static const std::map<int, const char*> names{{1252, "CP1252"}, {437, "CP437"}, {28592, "ISO-8859-2"}};
    static std::map<int, ByteTable> tables;
    const auto name = names.find(codePage);
    if (name == names.end())
        throw Error(QString("Kódová stránka %1 není mezi těmi, do kterých lze výstup uložit.").arg(codePage));
    auto table = tables.find(codePage);
    if (table == tables.end())
        table = tables.try_emplace(codePage, name->second).first;
    return table->second;
}

} // namespace

const std::vector<OutputCodePage>& outputCodePages() {
    static const std::vector<OutputCodePage> pages{
        {1250, "1250 – Windows, střední Evropa"},
        {852, "852 – DOS, střední Evropa (Latin 2)"},
        {1252, "1252 – Windows, západní Evropa"},
        {437, "437 – DOS, USA"},
        {28592, "28592 – ISO 8859-2"},
        {utf8, "65001 – UTF-8"},
        {unconvertedCodePage, "0 – bez převodu"},
    };
    return pages;
}

QByteArray encodeIn(QStringView text, int codePage) {
    switch (codePage) {
    case unconvertedCodePage:
    case 1250: return encode(text, CodePage::Cp1250);
    case 852: return encode(text, CodePage::Cp852);
    case utf8: return text.toUtf8();
    default: return tableOf(codePage).encode(text);
    }
}

QString decodeFrom(QByteArrayView bytes, int codePage) {
    switch (codePage) {
    case unconvertedCodePage:
    case 1250: return decode(bytes, CodePage::Cp1250);
    case 852: return decode(bytes, CodePage::Cp852);
    case utf8: return QString::fromUtf8(bytes);
    default: return tableOf(codePage).decode(bytes);
    }
}

} // namespace tavelorn

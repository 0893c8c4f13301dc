#include "output/saving/output_writers.h"
#include "output/saving/standard_kinds.h"
#include "platform/files/files.h"
#include "platform/values/output_code_pages.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Reads a written file with Debian's readers of the formats (their Python, not another on the path), and
/// prints its rows one a line, the values parted by "|": a date as 2026-03-16, a blank date as "-", a logical
/// as True or False.
constexpr const char* reader = R"(
import sys
kind, path = sys.argv[1], sys.argv[2]
def shown(value):
    if value is None:
        return '-'
    if hasattr(value, 'isoformat'):
        return value.isoformat()
    return str(value)
if kind == 'dbf':
    import dbfread
    encoding = sys.argv[3] if len(sys.argv) > 3 else None
    table = dbfread.DBF(path, encoding=encoding, char_decode_errors='strict')
    print('|'.join(table.field_names))
    for record in table:
        print('|'.join(shown(value) for value in record.values()))
else:
    import datetime, xlrd
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    for row in range(sheet.nrows):
        values = []
        for column in range(sheet.ncols):
            cell = sheet.cell(row, column)
            if cell.ctype == xlrd.XL_CELL_DATE:
                values.append(datetime.date(*xlrd.xldate_as_tuple(cell.value, book.datemode)[:3]).isoformat())
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                values.append(str(bool(cell.value)))
            elif cell.ctype == xlrd.XL_CELL_EMPTY:
                values.append('-')
            else:
                values.append(str(cell.value))
        print('|'.join(values))
)";

QStringList readBack(const QStringList& arguments) {
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", reader} + arguments);
    EXPECT_TRUE(python.waitForFinished(30'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

/// Czech letters, decimals, a date and a blank one, both logical values and an empty text.
OutputTable sample() {
    return shapedTable({"název", "cena", "datum", "plátce", "pozn"},
                       {{"Žluťoučký kůň", 1234.5_d, Date(2026, 3, 16), true, "první"},
                        {"Ďábel \"Ó\"", -0.25_d, Date(), false, ""}});
}

class OutputKinds : public testing::Test {
protected:
    QString write(const QByteArray& bytes, const QString& name) {
        const QString path = folder.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(OutputKinds, TheColumnsTakeTheirShapeFromTheValues) {
    const OutputTable table = sample();
    QStringList shapes;
    for (const OutputColumn& column : table.columns)
        shapes << QString("%1 %2 %3,%4")
                      .arg(column.name, QChar(char(column.type)))
                      .arg(column.width)
                      .arg(column.decimals);
    EXPECT_EQ(shapes,
              (QStringList{"NAZEV C 13,0", "CENA N 7,2", "DATUM D 8,0", "PLATCE L 1,0", "POZN C 5,0"}));
    EXPECT_EQ(shapedTable({"a b", "1x", "dlouhejmeno1", "dlouhejmeno2"}, {}).columns[3].name, "DLOUHEJME2");
    EXPECT_THROW(shapedTable({"x"}, {{1}, {"text"}}), Error) << "a column of two types";
}

TEST_F(OutputKinds, EveryTableKindIsReadBackToTheSameValues) {
    const QStringList rows{"NAZEV|CENA|DATUM|PLATCE|POZN", "Žluťoučký kůň|1234.5|2026-03-16|True|první",
                           "Ďábel \"Ó\"|-0.25|-|False|"};
    const struct {
        QString code;
        int codePage;
        QString encoding; // for the kind without a mark of its code page
        unsigned char version, mark;
    } cases[] = {
        {"", 1250, "", 0x30, 0xC8},
        {"", 852, "", 0x30, 0x64},
        {"DBF3", 1250, "cp1250", 0x03, 0},
        {"DBF2", 1250, "", 0x03, 0xC8},
        {"DBF2", unconvertedCodePage, "", 0x03, 0xC8},
        {"DBF3", 65001, "utf-8", 0x03, 0},
    };
    for (const auto& kind : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(kind.code).arg(kind.codePage).toStdString());
        const QByteArray bytes = standardOutput(kind.code, sample(), {.codePage = kind.codePage});
        EXPECT_EQ((unsigned char)bytes[0], kind.version);
        EXPECT_EQ((unsigned char)bytes[29], kind.mark);
        QStringList arguments{"dbf", write(bytes, "a.dbf")};
        if (!kind.encoding.isEmpty())
            arguments << kind.encoding;
        EXPECT_EQ(readBack(arguments), rows);
    }
}

TEST_F(OutputKinds, BothExcelKindsAreReadBackToTheSameValues) {
    const QStringList rows{"NAZEV|CENA|DATUM|PLATCE|POZN", "Žluťoučký kůň|1234.5|2026-03-16|True|první",
                           "Ďábel \"Ó\"|-0.25|-|False|-"};
    for (const QString code : {"XLS", "XL5"}) {
        for (const int codePage : {1250, 852, unconvertedCodePage}) {
            SCOPED_TRACE(QString("%1 %2").arg(code).arg(codePage).toStdString());
            EXPECT_EQ(
                readBack({"xls", write(standardOutput(code, sample(), {.codePage = codePage}), "a.xls")}),
                rows);
        }
    }
}

} // namespace
} // namespace tavelorn

/*
 * Runs one small table through the output writers and checks the bytes against something the
 * writers had no part in. DBF, Excel and compound files go to a separate Python process, whose
 * printed rows are compared; text, DIF, Multiplan and Lotus output is compared with expectations
 * spelled out by hand. shapedTable first turns names and values into typed columns, then
 * standardOutput turns that table into bytes for a kind code and a code page. The tests need
 * /usr/bin/python3 with dbfread and xlrd installed.
 */
#include "output/saving/output_writers.h"
#include "output/saving/standard_kinds.h"
#include "platform/files/files.h"
#include "platform/values/output_code_pages.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cstring>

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
elif kind == 'ole':
    import hashlib, xlrd.compdoc
    stream = xlrd.compdoc.CompDoc(open(path, 'rb').read(), logfile=sys.stderr).get_named_stream(sys.argv[3])
    print(len(stream), hashlib.md5(stream).hexdigest())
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

// With -c the first argument after the script becomes sys.argv[1], so the list must start with the
// kind and the path; an encoding or a stream name may follow. Failed checks do not stop the
// function, so callers still compare whatever was printed. Skipping empty parts drops the piece
// after the last line end, and would also drop a row that is one empty value.
QStringList readBack(const QStringList& arguments) {
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", reader} + arguments);
    // The exit code means something only once the process has ended, so the wait comes first.
    // Standard error goes into the failure message to show the Python traceback.
    EXPECT_TRUE(python.waitForFinished(30'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

/// Czech letters, decimals, a date and a blank one, both logical values and an empty text.
OutputTable sample() {
    // The two rows stress different things: the first has the longest text and number, the second
    // has the most decimals, quotes inside a text, a blank date and an empty text.
    return shapedTable({"název", "cena", "datum", "plátce", "pozn"},
                       {{"Žluťoučký kůň", 1234.5_d, Date(2026, 3, 16), true, "první"},
                        {"Ďábel \"Ó\"", -0.25_d, Date(), false, ""}});
}

class OutputKinds : public testing::Test {
protected:
    // Loops pass the same name again, so a file must be read back before the next one is written.
    QString write(const QByteArray& bytes, const QString& name) {
        const QString path = folder.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // Every test has its own fixture object, and the folder is removed with it.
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
    // Widths count letters, not encoded bytes: "Žluťoučký kůň" is 13. All numbers of a column
    // share the decimals of the most precise one, so -0.25 makes 1234.5 into 1234.50, which takes
    // 7 places. Headings turn to capitals without accents.
    EXPECT_EQ(shapes,
              (QStringList{"NAZEV C 13,0", "CENA N 7,2", "DATUM D 8,0", "PLATCE L 1,0", "POZN C 5,0"}));
    // Cut to ten letters, both long names would be DLOUHEJMEN. The second must stay within ten and
    // still differ, so a digit takes the place of its last letter.
    EXPECT_EQ(shapedTable({"a b", "1x", "dlouhejmeno1", "dlouhejmeno2"}, {}).columns[3].name, "DLOUHEJME2");
    EXPECT_THROW(shapedTable({"x"}, {{1}, {"text"}}), Error) << "a column of two types";
}

TEST_F(OutputKinds, EveryTableKindIsReadBackToTheSameValues) {
    // The numbers are read back as values, hence 1234.5 although the column has two decimals. The
    // blank date is printed as "-", while the empty text leaves nothing after the last bar.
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
        // The casts matter: where char is signed, a byte such as 0xC8 would be negative and never
        // equal the expected value.
        EXPECT_EQ((unsigned char)bytes[0], kind.version);
        EXPECT_EQ((unsigned char)bytes[29], kind.mark);
        QStringList arguments{"dbf", write(bytes, "a.dbf")};
        // Without this argument dbfread has to find the encoding from the file's own mark. The
        // cases whose mark is 0 are the ones that name an encoding here.
        if (!kind.encoding.isEmpty())
            arguments << kind.encoding;
        EXPECT_EQ(readBack(arguments), rows);
    }
}

TEST_F(OutputKinds, BothExcelKindsAreReadBackToTheSameValues) {
    // Unlike in the table kinds, the empty text ends as "-" here: the script prints that for a
    // cell xlrd reports as empty, so neither it nor the blank date may come back as a text cell.
    const QStringList rows{"NAZEV|CENA|DATUM|PLATCE|POZN", "Žluťoučký kůň|1234.5|2026-03-16|True|první",
                           "Ďábel \"Ó\"|-0.25|-|False|-"};
    for (const QString code : {"XLS", "XL5"}) {
        // The reader is told no code page, so the accented letters come back right only if the
        // workbook itself lets xlrd decode them.
        for (const int codePage : {1250, 852, unconvertedCodePage}) {
            SCOPED_TRACE(QString("%1 %2").arg(code).arg(codePage).toStdString());
            EXPECT_EQ(
                readBack({"xls", write(standardOutput(code, sample(), {.codePage = codePage}), "a.xls")}),
                rows);
        }
    }
}

/// The text with CR LF for each line end.
QString crlf(QString text) {
    // The text is taken by value because replace changes it in place. It must hold bare line
    // feeds, as an existing CR LF would gain a second CR.
    return text.replace(u'\n', "\r\n");
}

TEST_F(OutputKinds, TheTextKindsAreWrittenByteForByte) {
    // Fields stand side by side at their column widths: 13 + 7 + 8 + 1 + 5 = 34 characters a row.
    // In the second row the 9-letter text gets 4 blanks and the right-aligned -0.25 gets 2, which
    // makes the 6 blanks between them.
    EXPECT_EQ(standardOutput("SDF", sample(), {}),
              encodeIn(crlf("Žluťoučký kůň1234.5020260316Tprvní\n"
                            "Ďábel \"Ó\"      -0.25        F     \n"),
                       1250));
    // A quote inside a text is doubled, a blank date leaves nothing between its separators, and no
    // heading row is written.
    EXPECT_EQ(standardOutput("DELIMITED", sample(), {.codePage = 852, .separator = u';'}),
              encodeIn(crlf("\"Žluťoučký kůň\";1234.50;20260316;T;\"první\"\n"
                            "\"Ďábel \"\"Ó\"\"\";-0.25;;F;\"\"\n"),
                       852));
    // The counts 5 and 3 are the columns and the rows, the heading being one of the three. Dates
    // are written as text, and a logical value as a number followed by its word.
    EXPECT_EQ(standardOutput("DIF", sample(), {}),
              encodeIn(crlf("TABLE\n0,1\n\"\"\nVECTORS\n0,5\n\"\"\nTUPLES\n0,3\n\"\"\nDATA\n0,0\n\"\"\n"
                            "-1,0\nBOT\n1,0\n\"NAZEV\"\n1,0\n\"CENA\"\n1,0\n\"DATUM\"\n1,0\n\"PLATCE\"\n1,0\n\"POZN\"\n"
                            "-1,0\nBOT\n1,0\n\"Žluťoučký kůň\"\n0,1234.50\nV\n1,0\n\"16.03.2026\"\n0,1\nTRUE\n"
                            "1,0\n\"první\"\n"
                            "-1,0\nBOT\n1,0\n\"Ďábel \"\"Ó\"\"\"\n0,-0.25\nV\n1,0\n\"\"\n0,0\nFALSE\n1,0\n\"\"\n"
                            "-1,0\nEOD\n"),
                       1250));
    // The heading takes row 1, so values start at Y2. A semicolon inside a text is doubled because
    // it parts the fields. The empty text gives no cell at all, whereas zero is still written as
    // K0.
    EXPECT_EQ(standardOutput("MOD", shapedTable({"text", "cislo"}, {{"a;b", 2_d}, {"", 0_d}}), {}),
              crlf("ID;PMP\nB;Y3;X2\nF;W1 1 5\nF;W2 2 6\nC;Y1;X1;K\"TEXT\"\nC;Y1;X2;K\"CISLO\"\n"
                   "C;Y2;X1;K\"a;;b\"\nC;Y2;X2;K2\nC;Y3;X2;K0\nE\n")
                  .toLatin1());
}

TEST_F(OutputKinds, TheTextOfEveryKindIsInTheChosenCodePage) {
    const struct {
        int codePage;
        QByteArray letter;
    } cases[] = {{1250, "\xF8"}, {unconvertedCodePage, "\xF8"}, {852, "\xFD"}, {28592, "\xF8"},
                 {65001, "\xC5\x99"}, {1252, "?"}, {437, "?"}};
    // The letter ř exists in some of these code pages and at different bytes; 1252 and 437 lack
    // it, so a question mark is expected there.
    const OutputTable table = shapedTable({"x"}, {{"ř"}});
    for (const auto& page : cases) {
        SCOPED_TRACE(page.codePage);
        EXPECT_EQ(standardOutput("DELIMITED", table, {.codePage = page.codePage}), "\"" + page.letter + "\"\r\n");
        for (const OutputKind& kind : standardOutputKinds())
            EXPECT_TRUE(standardOutput(kind.code, table, {.codePage = page.codePage}).contains(page.letter))
                << kind.caption.toStdString();
    }
    // Even a plain x is refused, so the error is about the code page and not about a letter it
    // lacks.
    EXPECT_THROW(encodeIn(u"x", 1251), Error);
}

/// The records of a Lotus file as the format describes them: opcode and length, both of two bytes, and the
/// body; a cell's body starts with its format byte, its column and its row.
QStringList lotusRecords(const QByteArray& file) {
    QStringList records;
    // Low byte first. Each byte passes through unsigned char, since a negative char would spread
    // its sign over the upper bits.
    const auto u16 = [&file](qsizetype at) { return unsigned((unsigned char)file[at]) | unsigned((unsigned char)file[at + 1]) << 8; };
    for (qsizetype at = 0; at + 4 <= file.size();) {
        const unsigned opcode = u16(at), length = u16(at + 2);
        const QByteArray body = file.mid(at + 4, length);
        const qsizetype b = at + 4;
        // Each record starts as its opcode in hex and its length in decimal, for example "0e:13";
        // the branches below add the fields of the opcodes they know, and others keep just this.
        QString shown = QString("%1:%2").arg(opcode, 2, 16, QChar(u'0')).arg(length);
        if (opcode == 0x00)
            shown += QString(" %1").arg(u16(b), 4, 16, QChar(u'0'));
        else if (opcode == 0x06)
            shown += QString(" %1,%2-%3,%4").arg(u16(b)).arg(u16(b + 2)).arg(u16(b + 4)).arg(u16(b + 6));
        else if (opcode == 0x08)
            shown += QString(" %1 %2").arg(u16(b)).arg(int((unsigned char)body[2]));
        else if (opcode == 0x0E || opcode == 0x0F) {
            shown += QString(" %1 %2,%3 ").arg(int((unsigned char)body[0]), 2, 16).arg(u16(b + 1)).arg(u16(b + 3));
            if (opcode == 0x0E) {
                double value = 0;
                // The number starts at offset 5 of the body, where a double is not aligned, so it
                // is copied out and not read through a pointer. Format byte, column, row and
                // number make 1 + 2 + 2 + 8 = 13 bytes.
                std::memcpy(&value, body.constData() + 5, 8);
                shown += QString::number(value);
            } else {
                // Decoding fits only output written in code page 1250. The closing zero byte stays
                // in the text, which is why the expected label records end with QChar(0).
                shown += decodeFrom(body.mid(5), 1250);
            }
        }
        records << shown;
        at += 4 + length;
    }
    return records;
}

TEST_F(OutputKinds, TheLotusAndSymphonyKindsFollowTheRecordLayoutOfTheirFormat) {
    // Each column is one wider than its values or its heading, whichever is longer: 13 + 1 = 14
    // for NAZEV, 6 + 1 = 7 for PLATCE. A label's length is 5 bytes of position, an apostrophe, the
    // text and a zero, so NAZEV gives 12. The date is the day number 46097, and the blank date has
    // no record.
    const QStringList cells{
        "06:8 0,0-4,2", "08:3 0 14", "08:3 1 8", "08:3 2 9", "08:3 3 7", "08:3 4 6",
        "0f:12 ff 0,0 'NAZEV" + QString(QChar(0)), "0f:11 ff 1,0 'CENA" + QString(QChar(0)),
        "0f:12 ff 2,0 'DATUM" + QString(QChar(0)), "0f:13 ff 3,0 'PLATCE" + QString(QChar(0)),
        "0f:11 ff 4,0 'POZN" + QString(QChar(0)), "0f:20 ff 0,1 'Žluťoučký kůň" + QString(QChar(0)),
        "0e:13 82 1,1 1234.5", "0e:13 f2 2,1 46097", "0e:13 ff 3,1 1", "0f:12 ff 4,1 'první" + QString(QChar(0)),
        "0f:16 ff 0,2 'Ďábel \"Ó\"" + QString(QChar(0)), "0e:13 82 1,2 -0.25", "0e:13 ff 3,2 0", "01:0"};
    // The four kinds differ only in the version of the opening record; all the others must be
    // equal.
    for (const auto& [code, version] : {std::pair{"WKS", "0404"}, {"WK1", "0406"}, {"WRK", "0405"}, {"WR1", "0406"}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(lotusRecords(standardOutput(code, sample(), {})), QStringList{QString("00:2 ") + version} + cells);
    }
    // With the heading this makes 2049 rows. The same table goes to both kinds, which shows that
    // the limit belongs to the kind.
    std::vector<std::vector<Value>> many(2048, {Value(1)});
    EXPECT_THROW(standardOutput("WKS", shapedTable({"x"}, many), {}), Error) << "a heading and 2048 rows";
    EXPECT_NO_THROW(standardOutput("WK1", shapedTable({"x"}, many), {}));
}

TEST_F(OutputKinds, ACompoundFileHoldsAStreamOfAnySize) {
    // The sizes lie below, at and above the 4096 boundary. The largest matters if sectors have 512
    // bytes: the 109 allocation sectors a header can list then cover 109 * 128 * 512 = 7,143,424
    // bytes, so 8,000,000 needs the list to go on outside the header.
    for (const int size : {10, 4096, 70'000, 8'000'000}) {
        SCOPED_TRACE(size);
        QByteArray stream(size, Qt::Uninitialized);
        for (int at = 0; at < size; ++at)
            stream[at] = char((at * 7919) >> 3);
        // The stream that is read back may be longer than the one given: 10 bytes return as 4096,
        // the last 4086 of them zero.
        QByteArray expected = stream;
        if (size < 4096)
            expected.append(4096 - size, '\0'); // a stream of the small-sector size would need a stream of them
        const QString path = write(compoundFile("Book", stream), "a.ole");
        EXPECT_EQ(readBack({"ole", path, "Book"}),
                  QStringList{QString("%1 %2").arg(expected.size()).arg(QString::fromLatin1(
                                  QCryptographicHash::hash(expected, QCryptographicHash::Md5).toHex()))});
    }
}

} // namespace
} // namespace tavelorn

/*
 * Checks the exchange file from the outside in: the 13-byte frame ahead of the body, the
 * fixed-width records within it and the splitting of the body into lines. A frame is tested both
 * by the strict check, which needs the kind, checksum and length to agree, and by the lenient one,
 * which only finds where the body begins. Records are encoded and decoded by layouts that the
 * tests build from field rows in memory. Decoding answers where the last field ended, and the
 * version of a record is read from there.
 */
#include "core/context/unit.h"
#include "exchange/files/frame.h"
#include "exchange/files/layouts.h"
#include "handles/expimp.h"
#include "handles/sypohb.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The kind must be one that frameKindFor knows, since its answer is dereferenced unchecked.
QByteArray framed(const QByteArray& body, const char* kind = "EXP") {
    return frameOf(body, *frameKindFor(kind)) + body;
}

TEST(Frame, CarriesTheChecksumAndLengthOfItsBody) {
    const QByteArray empty = framed({});
    EXPECT_EQ(empty, QByteArray("EE\x01\x01\x00\x00\x00\x00\x00\x00\x00\r\n", 13));
    const QByteArray long300 = framed(QByteArray(300, 'x'));
    // The length stands in bytes 7 to 10, lowest byte first: 300 is 0x012C, hence 2C 01 00 00.
    EXPECT_EQ(long300.mid(7, 4), QByteArray("\x2C\x01\x00\x00", 4));

    // A body whose checksum has the bytes of a line end in it still begins at 13.
    QByteArray body = "FV  0000X\r\n";
    // Looks at the eight bytes of checksum and length together. The loop is sure to end: the body
    // starts with 11 bytes, and at 13 the length itself holds the byte of a carriage return.
    while (!framed(body).mid(3, 8).contains('\n') && !framed(body).mid(3, 8).contains('\r'))
        body += 'y';
    const struct {
        const char* what;
        QByteArray file;
        const char* kind;
        bool valid;
        // A wrong length gives 0, so the file is read from its first byte. A changed byte or
        // another kind leaves the length right, and the 13 bytes are still passed over.
        int bodyStart; ///< a reader that does not verify passes over what looks like a frame
    } cases[] = {
        {"as written", framed("FV  0000A\r\n"), "EXP", true, 13},
        {"nothing in it", empty, "EXP", true, 13},
        {"line ends in the numbers", framed(body), "EXP", true, 13},
        {"one byte more", framed("FV  0000A\r\n") + "x", "EXP", false, 0},
        {"one byte less", framed("FV  0000A\r\n").chopped(1), "EXP", false, 0},
        {"a byte changed", framed("FV  0000A\r\n").replace("A", "B"), "EXP", false, 13},
        {"another kind", framed("A\r\n", "ECI"), "EXP", false, 13},
        {"code lists", framed("A\r\n", "ECI"), "ECI", true, 13},
        {"read-only letters", QByteArray("ES").append(framed("A\r\n").mid(2)), "EXP", true, 13},
        {"a journal", framed("A\r\n", "EXD"), "EXD", true, 13},
        {"an unknown kind", framed("A\r\n"), "XYZ", false, 13},
        {"no frame", "FV  0000A\r\n", "EXP", false, 0},
        {"too short", "EE", "EXP", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVERIMPSB(c.file, c.kind), c.valid) << c.what;
        EXPECT_EQ(bodyStart(c.file), c.bodyStart) << c.what;
    }
}

class Records : public testing::Test {
protected:
    // Makes a layout row without inserting it into the table. The place comes from a counter, so
    // the order of the calls is the order of the fields; within a braced list the calls run from
    // left to right.
    Record field(const char* polozka, const char* typ, int delka, int desm = 0, const char* imppole = "") {
        return openTable(expimp::table)
            .newRecord()
            .set({{expimp::impkod, "FV"},
                  {expimp::imptyp, "0000"},
                  {expimp::poradi, ++place_},
                  {expimp::polozka, polozka},
                  {expimp::imppole, imppole},
                  {expimp::typ, typ},
                  {expimp::delka, delka},
                  {expimp::desm, desm}});
    }

    TestFirm firm;
    int place_ = 0;
};

TEST_F(Records, AreWrittenInFixedWidthsAndReadBack) {
    // The widths add up to 42, and the layout code and record type take 8 in front, so a record
    // has 50 characters. NENIPOLE is no field of the table: it is written as three blanks.
    const Layouts layouts({field("&.DOKLAD", "C", 12), field("&.PHDAT", "D", 10),
                           field("&.CASTKA", "N", 12, 2), field("&.NENIPOLE", "C", 3),
                           field("&.SKSTR", "L", 1), field("&.POPIS", "C", 4)});
    const RecordLayout& layout = *layouts.find("FV", "0000");
    Record header = openTable(sypohb::table).newRecord();
    header.set({{sypohb::doklad, DocumentNumber("FV0100000007")},
                {sypohb::phdat, Date(2000, 1, 1)},
                {sypohb::castka, 123.45_d},
                {sypohb::skstr, true},
                {sypohb::popis, "dlouhý text"}});
    const QString line = encodeRecord("FV", "0000", layout, header);
    EXPECT_EQ(line, "FV  0000FV010000000701.01.2000      123,45   Tdlou");

    Record read = openTable(sypohb::table).newRecord();
    // Nine blanks and a 3 make a version field of ten characters behind the record; end is where
    // that field begins.
    const int end = decodeRecord(line + "         3", layout, read);
    EXPECT_EQ(read[sypohb::doklad].text(), "FV0100000007");
    EXPECT_EQ(read[sypohb::phdat], Date(2000, 1, 1));
    EXPECT_EQ(read[sypohb::castka], 123.45_d);
    EXPECT_TRUE(read[sypohb::skstr]) << "the missing field still takes its three characters";
    EXPECT_EQ(read[sypohb::popis], "dlou");
    EXPECT_EQ(versionAfter(line + "         3", end), 3);
    EXPECT_EQ(versionAfter(line + "3", end), 0) << "one character is no version";

    // With its decimal comma 1234567890,12 takes 13 characters, one more than the field has. The
    // writing is refused rather than the amount spoilt.
    header.set({{sypohb::phdat, Date()}, {sypohb::castka, 1234567890.12_d}, {sypohb::skstr, false}});
    EXPECT_THROW(encodeRecord("FV", "0000", layout, header), FieldTooWide) << "never asterisks";
    header.set(sypohb::castka, -5);
    // The first 20 characters, the record's head and the document number, are skipped. An empty
    // date keeps its dots, and the amount is set to the right.
    EXPECT_EQ(encodeRecord("FV", "0000", layout, header).mid(20), "  .  .           -5,00   Fdlou");
    // The line breaks off inside the amount. The record still holds true in skstr from the first
    // reading, so the false below shows that a field past the end of the line is written too.
    decodeRecord("FV  0000FV0100000007  .  .      1,5xx", layout, read);
    EXPECT_EQ(read[sypohb::phdat], Date());
    EXPECT_EQ(read[sypohb::castka], 1.5_d) << "read up to what cannot be a number";
    EXPECT_FALSE(read[sypohb::skstr]) << "a blank is false";
}

TEST_F(Records, NeverCutAStockCodeToTheLayoutsWidth) {
    const Layouts layouts({field("&.KODSEST", "C", 15), field("&.POPIS", "C", 4)});
    const RecordLayout& layout = *layouts.find("FV", "0000");
    // A firm of wider codes than the layout's, as a wire works keeps them.
    Record header(
        Structure::of({FieldDefinition::parse("KODSEST", "C 20"), FieldDefinition::parse("POPIS", "C 20")}));
    // The code has 14 characters and gets one blank to fill 15, while the description loses all
    // but its first four letters.
    header.set({{sypohb::kodsest, "H0200K0800ZNTR"}, {sypohb::popis, "dlouhý text"}});
    EXPECT_EQ(encodeRecord("FV", "0000", layout, header), "FV  0000H0200K0800ZNTR dlou")
        << "other text is cut";

    header.set(sypohb::kodsest, "O0200X1000X50X25ZNTR");
    // Caught by hand and not with EXPECT_THROW, because the exception's value and width are
    // checked as well: it must name the whole code and the 15 characters it did not fit.
    try {
        encodeRecord("FV", "0000", layout, header);
        ADD_FAILURE() << "a code of 20 characters went into 15";
    } catch (const FieldTooWide& refused) {
        EXPECT_EQ(refused.value, "O0200X1000X50X25ZNTR");
        EXPECT_EQ(refused.width, 15);
    }
}

TEST_F(Records, TakeTheUnitsOwnLayoutFirst) {
    const Layouts layouts({field("&.DOKLAD", "C", 12)});
    // An empty first code falls back to the second, and the answer is filled up to four
    // characters. It is empty when no layout has the record type, as with 0100, or when neither
    // code is known.
    EXPECT_EQ(layouts.codeForWriting("", "FV", "01", "0000"), "FV  ");
    EXPECT_EQ(layouts.codeForWriting("FV", "FV", "01", "0000"), "FV  ");
    EXPECT_EQ(layouts.codeForWriting("", "FV", "01", "0100"), "");
    EXPECT_EQ(layouts.codeForWriting("XX", "FP", "01", "0000"), "");
}

TEST(BodyLines, EndAtCrLfAndAt8192Characters) {
    // A lone line feed ends a line as well. The 8200 characters come in two pieces, 8192 and the
    // remaining 8.
    const QByteArray file = "A\r\nB\n" + QByteArray(8200, 'x') + "\r\n\r\nC";
    BodyLines lines(file, 0);
    EXPECT_EQ(lines.next(), "A");
    EXPECT_EQ(lines.next(), "B");
    EXPECT_EQ(lines.next().size(), 8192);
    EXPECT_EQ(lines.next(), "xxxxxxxx");
    // An empty line within the file looks the same as the answer past its end, so a reader must
    // ask atEnd() to tell them apart.
    EXPECT_EQ(lines.next(), "");
    EXPECT_FALSE(lines.atEnd());
    EXPECT_EQ(lines.next(), "C");
    EXPECT_TRUE(lines.atEnd());
    EXPECT_EQ(lines.next(), "");
}

} // namespace
} // namespace tavelorn

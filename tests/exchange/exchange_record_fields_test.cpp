/*
 * Pins down the text form in which records travel between installations. Layout rows built in
 * memory say how many characters each field takes; encodeRecord writes a record as a line by them,
 * and decodeRecord fills a record from such a line. Two further tests ask the layouts alone which
 * code a unit writes with and where the source number stands. The last test needs no layout: it
 * checks the frame that frameOf puts before a file's content and that OVERIMPSB examines on
 * reading.
 */
#include "exchange/files/frame.h"
#include "exchange/files/layouts.h"
#include "handles/expimp.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Lets the expected values of KOD, a field of 10 characters, be written without blanks at the end.
// Leading blanks are kept, since " ab" has to come back with its own.
QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

/// The fields of exchange records as a receiving installation reads them: one of each kind the lines carry.
class ExchangeRecordFields : public testing::Test {
protected:
    // One row of a layout, in the order in which the tests write it. The members with defaults can
    // be left out by a field that has no decimals, no other target and no conversion.
    struct Field {
        const char* code;
        const char* type;
        // The value to write, with "&" standing for the record. It is also the field filled on
        // reading when imppole is blank.
        const char* polozka;
        const char* typ;
        // The width in characters that the field takes in the line, whatever the width of the
        // table's field.
        int delka;
        int desm = 0;
        const char* imppole = "";
        // A formula whose result replaces the value read from the line.
        const char* impfce = "";
    };

    // The rows are only built on the structure of the table and handed to Layouts; none is
    // inserted.
    Layouts layoutsOf(std::initializer_list<Field> fields) {
        std::vector<Record> rows;
        // The numbering runs through the whole list and does not begin again with another code or
        // type. Fields of one record thus keep the order in which the test lists them.
        int place = 0;
        for (const Field& f : fields)
            rows.push_back(openTable(expimp::table)
                               .newRecord()
                               .set({{expimp::impkod, f.code},
                                     {expimp::imptyp, f.type},
                                     {expimp::poradi, ++place},
                                     {expimp::polozka, f.polozka},
                                     {expimp::imppole, f.imppole},
                                     {expimp::typ, f.typ},
                                     {expimp::delka, f.delka},
                                     {expimp::desm, f.desm},
                                     {expimp::impfce, f.impfce}}));
        return Layouts(rows);
    }

    /// A row of every type that a target field can have.
    static Record row() {
        // CASTKA has four decimals, more than the layouts below write, so a value such as 2.345
        // reaches encodeRecord unrounded.
        return Record(
            Structure::of({FieldDefinition::parse("KOD", "C 10"), FieldDefinition::parse("CASTKA", "N 16,4"),
                           FieldDefinition::parse("CENA", "N 12,2"), FieldDefinition::parse("DATUM", "D"),
                           FieldDefinition::parse("JINE", "L"), FieldDefinition::parse("POPIS", "M")}));
    }

    TestFirm firm;
};

TEST_F(ExchangeRecordFields, NumbersAreRoundedHalfAwayFromZeroAndRightAlignedWithADecimalComma) {
    const struct {
        Decimal value;
        int delka;
        int desm;
        const char* written; ///< nullptr: the number does not fit and is refused
    } cases[] = {
        {2.345_d, 8, 2, "    2,35"},
        {-2.345_d, 8, 2, "   -2,35"},
        {0.5_d, 3, 0, "  1"},
        {-0.5_d, 3, 0, " -1"},
        {0_d, 5, 2, " 0,00"},
        {999.99_d, 6, 2, "999,99"},            // exactly as wide as the field
        {1234567.891_d, 11, 3, "1234567,891"}, // no thousands separators
        {-123.45_d, 6, 2, nullptr},            // the minus sign is one over
        {999.995_d, 6, 2, nullptr},            // rounding carries it to 1000,00
    };
    // Each number is written and, if it fits, read back. One that is too wide must throw rather
    // than be cut: 999.995 with two decimals becomes 1000,00, which is seven characters for a
    // field of six.
    for (const auto& c : cases) {
        const Layouts layouts = layoutsOf({{"FV", "0100", "&.CASTKA", "N", c.delka, c.desm}});
        Record source = row();
        source.setValue("CASTKA", c.value);
        if (c.written == nullptr) {
            EXPECT_THROW(encodeRecord("FV", "0100", *layouts.find("FV", "0100"), source), FieldTooWide)
                << c.value.toString(4);
            continue;
        }
        const QString line = encodeRecord("FV", "0100", *layouts.find("FV", "0100"), source);
        // The line begins with eight characters, the code filled up to four and the type, and the
        // first field follows them.
        EXPECT_EQ(line, QString("FV  0100") + c.written) << c.value.toString(4);
        Record read = row();
        decodeRecord(line, *layouts.find("FV", "0100"), read);
        // The line carries only the decimals of the layout, so 2.345 comes back as 2.35 and not as
        // it was.
        EXPECT_EQ(read.value("CASTKA"), c.value.rounded(c.desm)) << c.written;
    }
}

TEST_F(ExchangeRecordFields, EachFieldIsReadByTheTypeOfItsTarget) {
    // KOD C 4, CASTKA N 8, DATUM D 10, JINE L 1, POPIS (a memo) C 5: 28 characters after position 8.
    const Layouts layouts = layoutsOf({{"FV", "0100", "&.KOD", "C", 4},
                                       {"FV", "0100", "&.CASTKA", "N", 8, 2},
                                       {"FV", "0100", "&.DATUM", "D", 10},
                                       {"FV", "0100", "&.JINE", "L", 1},
                                       {"FV", "0100", "&.POPIS", "C", 5}});
    const RecordLayout& layout = *layouts.find("FV", "0100");
    // Characters that do not suit the type are no error. "1,5xx" gives 1.5 and "abc" gives 0, a
    // date that does not exist gives an empty one, and of the letters tried for a logical value
    // only T is true.
    const struct {
        const char* fields;
        const char* kod;
        Decimal castka;
        Date datum;
        bool jine;
        const char* popis;
    } cases[] = {
        {" ab    -1,5031.12.2025T ab c", " ab", -1.5_d, Date(2025, 12, 31), true, " ab c"},
        {"A1     1,5xx29.02.2024Fxyz12", "A1", 1.5_d, Date(2024, 2, 29), false, "xyz12"},
        {"         abc  .  .    X    q", "", 0_d, Date(), false, "    q"},
        {"        000031.02.2025 abcde", "", 0_d, Date(), false, "abcde"}, // no such day
        {"       -0,00          T12345", "", 0_d, Date(), true, "12345"},
    };
    for (const auto& c : cases) {
        Record read = row();
        const int end = decodeRecord(QString("FV  0100") + c.fields, layout, read);
        // The result is the position after the last field, 8 + 28. It must not depend on the
        // content, or one bad value would shift the fields after it.
        EXPECT_EQ(end, 36) << c.fields;
        EXPECT_EQ(withoutTrailingBlanks(read.value("KOD").text()), c.kod) << c.fields;
        EXPECT_EQ(read.value("CASTKA").number(), c.castka) << c.fields;
        EXPECT_EQ(read.value("DATUM").date(), c.datum) << c.fields;
        EXPECT_EQ(read.value("JINE").logical(), c.jine) << c.fields;
        // Compared without removing blanks, unlike KOD above: the leading ones in "    q" belong
        // to the text.
        EXPECT_EQ(read.value("POPIS").text(), c.popis) << "a memo takes the text as it stands";
    }
}

TEST_F(ExchangeRecordFields, AnotherTargetOrAConversionTakesTheValueRead) {
    // CASTKA is filled into CENA; KOD's missing field still takes its 3 characters; CENA is then replaced.
    const Layouts layouts = layoutsOf({{"FV", "0100", "&.CASTKA", "N", 6, 2, "CENA"},
                                       {"FV", "0100", "&.NENI", "C", 3},
                                       {"FV", "0100", "&.KOD", "C", 4, 0, "", "\"KONST\""},
                                       {"FV", "0100", "&.DATUM", "D", 10, 0, "", "{2.3.2026}"}});
    Record read = row();
    const int end = decodeRecord("FV  0100 12,50xyzAB  01.01.2000", *layouts.find("FV", "0100"), read);
    // 8 characters of code and type and fields of 6, 3, 4 and 10 make 31. The three characters of
    // NENI, which the row has not got, are stepped over, so KOD still begins at position 17,
    // counted from 0.
    EXPECT_EQ(end, 31);
    EXPECT_EQ(read.value("CENA").number(), 12.5_d);
    EXPECT_EQ(read.value("CASTKA").number(), 0_d) << "the target named in place of the written field";
    // The conversion wins over the "AB" in the line. Its result has five characters though the
    // field in the line has four, as the target's width is what counts.
    EXPECT_EQ(withoutTrailingBlanks(read.value("KOD").text()), "KONST");
    // The formula's date, written with the day first, replaces the 01.01.2000 of the line.
    EXPECT_EQ(read.value("DATUM").date(), Date(2026, 3, 2));
}

// The reading target is written as the written value is, "&" standing for the record being filled; a layout
// row naming its target so must not lose the field.
TEST_F(ExchangeRecordFields, AnotherTargetNamedThroughTheRecordSignIsFilled) {
    const Layouts layouts = layoutsOf(
        {{"FV", "0100", "&.CASTKA", "N", 6, 2, "&.CENA"}, {"FV", "0100", "&.KOD", "C", 4, 0, "&.POPIS"}});
    Record read = row();
    decodeRecord("FV  0100 12,50AB12", *layouts.find("FV", "0100"), read);
    EXPECT_EQ(read.value("CENA").number(), 12.5_d);
    EXPECT_EQ(read.value("POPIS").text(), "AB12");
    EXPECT_EQ(read.value("CASTKA").number(), 0_d);
}

// A conversion names the fields of the record being filled as the rest of the layout does; a quoted "&." is
// text.
TEST_F(ExchangeRecordFields, AConversionNamesTheRecordsFieldsThroughTheRecordSign) {
    const Layouts layouts = layoutsOf({{"FV", "0100", "&.CASTKA", "N", 6, 2, "", "&.CASTKA * 2"},
                                       {"FV", "0100", "&.KOD", "C", 4, 0, "", "'&.' + &.KOD"}});
    Record read = row();
    decodeRecord("FV  0100 12,50AB12", *layouts.find("FV", "0100"), read);
    // The value read is already in the record when the formula is worked out: 12.5 is stored, then
    // doubled.
    EXPECT_EQ(read.value("CASTKA").number(), 25_d);
    EXPECT_EQ(withoutTrailingBlanks(read.value("KOD").text()), "&.AB12");
}

// The choice is made for each record type by itself: a unit whose own layout has the header but
// not the lines writes the header with VLST and type 0100 with FV01. Codes come back filled up to
// four characters, and an empty one means that none of the three has the type.
TEST_F(ExchangeRecordFields, AUnitWritesWithItsOwnLayoutThenItsModulesAndUnitsThenTheModules) {
    const Layouts layouts = layoutsOf({{"VLST", "0000", "&.DOKLAD", "C", 12},
                                       {"FV01", "0000", "&.DOKLAD", "C", 12},
                                       {"FV01", "0100", "&.KOD", "C", 10},
                                       {"FV", "0000", "&.DOKLAD", "C", 12},
                                       {"FV", "0200", "&.DOKLAD", "C", 12}});
    const struct {
        const char* own;
        const char* unit;
        const char* type;
        const char* code;
    } cases[] = {
        {"VLST", "01", "0000", "VLST"}, {"VLST", "01", "0100", "FV01"}, {"VLST", "01", "0200", "FV  "},
        {"", "01", "0000", "FV01"},     {"", "02", "0000", "FV  "},     {"NENI", "02", "0100", ""},
        {"", "01", "0010", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layouts.codeForWriting(c.own, "FV", c.unit, c.type), c.code)
            << c.own << " FV" << c.unit << " " << c.type;
}

TEST_F(ExchangeRecordFields, TheSequenceCheckFindsTheSourceNumberAfterTheFieldsBeforeIt) {
    const Layouts layouts = layoutsOf({{"FV", "0000", "&.DOKLAD", "C", 12},
                                       {"FV", "0000", "&.PHDAT", "D", 10},
                                       {"FV", "0000", "&.EXDOKLAD", "C", 12},
                                       {"FP", "0000", "&.DOKLAD", "C", 12}});
    const std::map<QString, int> found = layouts.sourceIdentifications();
    // Positions count from 1 here: DOKLAD begins at 9, after the code and the type, PHDAT at 21
    // and EXDOKLAD at 31.
    EXPECT_EQ(found.at("FV  "), 9 + 12 + 10);
    // A code left out and a position of 0 are both accepted as the answer that the header has no
    // source number.
    EXPECT_EQ(found.count("FP  ") == 0 || found.at("FP  ") == 0, true) << "a header without it";
}

TEST(ExchangeFrame, EachKindHasItsLettersAndByteAndTheLineEndIsNotExamined) {
    // Adler-32 of "Wikipedia" is 0x11E60398; 70000 bytes are 0x00011170.
    const QByteArray wiki = frameOf("Wikipedia", *frameKindFor("EXP"));
    // After the three head bytes come the checksum and then the length, four bytes each with the
    // lowest first: 0x11E60398 is written as 98 03 E6 11. The size is passed to QByteArray because
    // the text contains zero bytes, at which it would otherwise end.
    EXPECT_EQ(wiki.mid(3, 8), QByteArray("\x98\x03\xE6\x11\x09\x00\x00\x00", 8));
    // A length over 65535 shows that the third byte is used as well.
    EXPECT_EQ(frameOf(QByteArray(70000, ' '), *frameKindFor("EXP")).mid(7, 4),
              QByteArray("\x70\x11\x01\x00", 4));

    const struct {
        const char* kind;
        const char* head; ///< the first three bytes written
    } written[] = {
        {"EXP", "EE\x01"}, {"ECI", "EE\x05"}, {"EXD", "ED\x01"}, {"EXR", "EP\x01"}, {"EPH", "EH\x01"}};
    for (const auto& w : written) {
        const QByteArray file = frameOf("A\r\n", *frameKindFor(w.kind)) + "A\r\n";
        EXPECT_EQ(file.left(3), QByteArray(w.head, 3)) << w.kind;
        EXPECT_EQ(file.mid(11, 2), "\r\n") << w.kind;
        EXPECT_TRUE(OVERIMPSB(file, w.kind)) << w.kind;
        QByteArray noLineEnd = file;
        noLineEnd.replace(11, 2, "xy");
        EXPECT_TRUE(OVERIMPSB(noLineEnd, w.kind)) << w.kind << ": bytes 11 and 12 are not examined";
    }

    const QByteArray body = "A\r\n";
    // The checksum and the length cover the content and not the head, so the rest of one frame
    // serves behind every head below. Whether a file is taken then depends on its first three
    // bytes alone.
    const QByteArray tail = frameOf(body, *frameKindFor("EXP")).mid(3) + body;
    // Letters and byte must both suit the kind asked for: EE with byte 5 is refused as EXP because
    // of the byte, EE with byte 1 as EPH because of the letters. For ECI the letters ES are read
    // too, although EE is what is written.
    const struct {
        const char* head;
        const char* kind;
        bool valid;
    } read[] = {
        {"ES\x05", "ECI", true},  {"EE\x05", "EXP", false}, {"ES\x05", "EXP", false},
        {"EE\x01", "ECI", false}, {"ES\x01", "EXD", false}, {"ED\x01", "EXR", false},
        {"EP\x01", "EXR", true},  {"EH\x01", "EPH", true},  {"EE\x01", "EPH", false},
        {"EH\x05", "EPH", false},
    };
    for (const auto& r : read)
        EXPECT_EQ(OVERIMPSB(QByteArray(r.head, 3) + tail, r.kind), r.valid) << r.head << " as " << r.kind;
}

} // namespace
} // namespace tavelorn

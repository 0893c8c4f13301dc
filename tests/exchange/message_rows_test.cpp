/*
 * Checks how a record is written as one element of a message and how such an element is read back
 * into a record. The records are built in memory from field names and type strings, so no table is
 * needed. Writing follows the sender's field types; reading matches fields by name and converts by
 * the receiver's types, and a field that is missing from the element or does not read keeps what
 * the row held.
 */
#include "exchange/transport/message_rows.h"
#include "platform/values/decimal.h"
#include "platform/values/structure.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The order of the pairs is the order in which rowElement writes the attributes, so the expected
// texts depend on it. An empty list gives a record without fields.
Record rowOf(const std::vector<std::pair<QString, QString>>& fields) {
    std::vector<FieldDefinition> definitions;
    for (const auto& [name, type] : fields)
        definitions.push_back(FieldDefinition::parse(name, type));
    return Record(Structure::of(definitions));
}

TEST(MessageRows, ValuesAreWrittenByTheirFieldsType) {
    Record row = rowOf({{"KOD", "C 10"},
                        {"CENA", "N 14,2"},
                        {"POCET", "I 3"},
                        {"AKTIVNI", "L"},
                        {"DATUM", "D"},
                        {"ZMENA", "T"},
                        {"POPIS", "C 30"}});
    // AKTIVNI is left unset and is written as .F., and -12.5 gets the two decimals of its type. In
    // POPIS the quotes become ˝ and the slash of /> becomes |, so that the text can end neither
    // its attribute nor the element.
    row.setValue("KOD", "  A100")
        .setValue("CENA", Decimal::parse("-12.5").value())
        .setValue("POCET", 7)
        .setValue("DATUM", Date(2009, 3, 25))
        .setValue("ZMENA", DateTime(Date(2009, 3, 5), 14, 5, 9))
        .setValue("POPIS", "židle \"dub\" />");
    EXPECT_EQ(rowElement("dokldata", row),
              "<DOKLDATA KOD=\"A100\" CENA=\"-12.50\" POCET=\"7\" AKTIVNI=\".F.\" DATUM=\"25.03.2009\" "
              "ZMENA=\"05.03.2009 14:05:09\" POPIS=\"židle ˝dub˝ |>\" />");
    // Empty dates keep their separators and full width: ten characters for a date, nineteen for a
    // date with time.
    EXPECT_EQ(rowElement("X", rowOf({{"DATUM", "D"}, {"ZMENA", "T"}})),
              "<X DATUM=\"  .  .    \" ZMENA=\"  .  .       :  :  \" />");
    EXPECT_EQ(rowElement("DESC", rowOf({})), "<DESC />");
}

TEST(MessageRows, ARowComesBackAsTheReceiverHoldsIt) {
    const Record sent = [] {
        Record row =
            rowOf({{"KOD", "C 10"}, {"CENA", "N 14,2"}, {"NAVIC", "C 5"}, {"DATUM", "D"}, {"ZMENA", "T"}});
        return row.setValue("KOD", "A100")
            .setValue("CENA", Decimal::parse("0.01").value())
            .setValue("NAVIC", "x")
            .setValue("DATUM", Date(2026, 2, 28))
            .setValue("ZMENA", DateTime(Date(2026, 3, 16), 9, 30, 0));
    }();
    // The receiver's table is older: it lacks NAVIC, has a shorter KOD, and a field the message does not
    // carry.
    Record received =
        rowOf({{"KOD", "C 3"}, {"CENA", "N 10,2"}, {"DATUM", "D"}, {"ZMENA", "T"}, {"NAKLOK", "C 2"}});
    received.setValue("NAKLOK", "02");
    // A text that holds the element's name is no element: the reader looks only outside quoted values.
    const QString message = "<DESC DESC1=\"viz <DOKLDATA KOD=˝ZZ˝ |>\" />\r\n" + rowElement("DOKLDATA", sent);
    // KOD arrives as A100 and is cut to the three characters of the receiver's field, giving A10;
    // NAVIC has no field here and is passed over.
    NACTI_XML_DATA("DOKLDATA", message, received);
    EXPECT_EQ(received.value("KOD"), Value("A10"));
    EXPECT_EQ(received.value("CENA"), Value(Decimal::parse("0.01").value()));
    EXPECT_EQ(received.value("DATUM"), Value(Date(2026, 2, 28)));
    EXPECT_EQ(received.value("ZMENA"), Value(DateTime(Date(2026, 3, 16), 9, 30, 0)));
    EXPECT_EQ(received.value("NAKLOK"), Value("02")) << "what the message lacks keeps its value";
}

TEST(MessageRows, ValuesThatDoNotReadInTheFieldsTypeLeaveIt) {
    struct Case {
        QString type;
        QString text;
        Value kept;
    };
    // The dates fail for different reasons: a day that does not exist, an hour past 23, a T where
    // a blank belongs, and years of five and two digits. The M field keeps its text although the
    // value sent is plain text.
    const std::vector<Case> cases{
        {"N 10,2", "abc", Value(Decimal(5))},
        {"L", "ano", Value(true)},
        {"D", "31.02.2026", Value(Date(2026, 1, 1))},
        {"T", "01.01.2026 25:00:00", Value(DateTime(Date(2026, 1, 1)))},
        {"T", "01.01.2026T10:00:00", Value(DateTime(Date(2026, 1, 1)))},
        {"D", "1.1.20261", Value(Date(2026, 1, 1))},
        {"D", "1.1.26", Value(Date(2026, 1, 1))},
        {"M", "poznámka", Value("stará")},
    };
    for (const Case& c : cases) {
        Record row = rowOf({{"POLE", c.type}});
        // The row starts from a value that is not empty, so a reader that blanked a field on a
        // failed read would be caught.
        row.setValue("POLE", c.kept);
        NACTI_XML_POLE(QString("<X POLE=\"" + c.text + "\" />"), row);
        EXPECT_EQ(row.value("POLE"), c.kept) << c.type.toStdString() << " " << c.text.toStdString();
    }
    Record dated = rowOf({{"DATUM", "D"}, {"ZMENA", "T"}, {"CENA", "N 10,2"}, {"KOD", "C 5"}});
    dated.setValue("DATUM", Date(2026, 1, 1)).setValue("CENA", Decimal(5)).setValue("KOD", "A1");
    // Blank and empty values count as read, unlike the unreadable ones above: they replace what
    // the row held, so KOD goes from A1 to empty. CENA goes from 5 to 0, as -0.00 equals zero.
    NACTI_XML_POLE(QString("<X DATUM=\"  .  .    \" ZMENA=\" 5.3.2009  7:05:09 \" CENA=\"-0.00\" KOD=\"\" />"),
                   dated);
    EXPECT_EQ(dated.value("DATUM"), Value(Date())) << "blanks give the empty date";
    EXPECT_EQ(dated.value("ZMENA"), Value(DateTime(Date(2009, 3, 5), 7, 5, 9))) << "short pieces and blanks read";
    EXPECT_EQ(dated.value("CENA"), Value(Decimal(0))) << "an empty value replaces a held one";
    EXPECT_EQ(dated.value("KOD"), Value(""));
}

} // namespace
} // namespace tavelorn

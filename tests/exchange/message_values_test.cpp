#include "exchange/transport/message_rows.h"
#include "platform/values/decimal.h"
#include "platform/values/structure.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

Record rowOf(const std::vector<std::pair<QString, QString>>& fields) {
    std::vector<FieldDefinition> definitions;
    for (const auto& [name, type] : fields)
        definitions.push_back(FieldDefinition::parse(name, type));
    return Record(Structure::of(definitions));
}

// True, a number of three decimals, a negative whole number and a text with blanks inside and around: each
// as its type writes it, and true and false read back; a message without the element leaves the row.
TEST(MessageValues, LogicalsNumbersAndInnerBlanksTravelAsTheirTypesSay) {
    Record row = rowOf({{"AKTIVNI", "L"}, {"MNOZ", "N 10,3"}, {"POCET", "I 4"}, {"POPIS", "C 12"}});
    row.setValue("AKTIVNI", true)
        .setValue("MNOZ", Decimal::parse("1.5").value())
        .setValue("POCET", -3)
        .setValue("POPIS", "  a  b");
    const QString element = rowElement("skcisl", row);
    EXPECT_EQ(element, "<SKCISL AKTIVNI=\".T.\" MNOZ=\"1.500\" POCET=\"-3\" POPIS=\"a  b\" />");

    Record received = rowOf({{"AKTIVNI", "L"}, {"MNOZ", "N 10,3"}, {"POCET", "I 4"}, {"POPIS", "C 12"}});
    NACTI_XML_DATA("SKCISL", "<?xml version=\"1.0\"?>\r\n" + element, received);
    EXPECT_EQ(received.value("AKTIVNI"), Value(true));
    EXPECT_EQ(received.value("MNOZ"), Value(Decimal::parse("1.5").value()));
    EXPECT_EQ(received.value("POCET"), Value(Decimal(-3)));
    EXPECT_EQ(received.value("POPIS").text().trimmed(), "a  b");

    NACTI_XML_POLE(QString("<X AKTIVNI=\".F.\" />"), received);
    EXPECT_EQ(received.value("AKTIVNI"), Value(false));
    NACTI_XML_DATA("DOKLDATA", QString("<?xml version=\"1.0\"?>\r\n<DESC />\r\n<SKCISL POCET=\"9\" />"),
                   received);
    EXPECT_EQ(received.value("POCET"), Value(Decimal(-3))) << "no DOKLDATA in the message";
}

} // namespace
} // namespace tavelorn

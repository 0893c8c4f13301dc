#include "bank/import/xml.h"
#include "bank/xml_statement.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

// The bank code with which an XML statement's own account is compared: the one the account block gives, or
// the unit's own when the block gives none.

namespace tavelorn::bank {
namespace {

using namespace xml;

TEST(XmlOwnAccountBankCode, AnAccountBlockWithoutBankCodeIsComparedWithTheUnitsCode) {
    // 10 000.00 + 123.45 = 10 123.45.
    const QByteArray transactions = transaction({{"TRNTYPE", "CREDIT"},
                                                 {"DTPOSTED", "20260115"},
                                                 {"DTAVAIL", "20260115"},
                                                 {"TRNAMT", "12345"},
                                                 {"NAME", "Alfa"}});
    const QByteArray withoutCode = "<BANKACCTFROM>" + element("ACCTID", "0000192000145399") +
                                   element("ACCTTYPE", "CHECKING") + "</BANKACCTFROM>\r\n";
    const Reading own =
        readFile(&baimrfxml, document(statementOf(transactions, withoutCode, "10000.00", "10123.45")));
    ASSERT_EQ(own.result, FileRead) << own.refusal.toStdString();
    EXPECT_TRUE(own.told.isEmpty());
    ASSERT_EQ(own.lines.size(), 1u);
    EXPECT_EQ(describe(own.lines[0]).section(u'|', 5, 7), "123.45|credit|0-0/800");
    EXPECT_EQ(describe(own.figures).section(u'|', 0, 4), "31.12.2025|10000.00|10123.45|0.00|123.45");

    // Another number is still another account.
    const QByteArray otherNumber = QByteArray(withoutCode).replace("2000145399", "2000145398");
    const Reading other =
        readFile(&baimrfxml, document(statementOf(transactions, otherNumber, "10000.00", "10123.45")));
    EXPECT_EQ(other.result, FileRead);
    EXPECT_EQ(other.told, QList<int>{12});
    EXPECT_TRUE(other.lines.empty());
}

} // namespace
} // namespace tavelorn::bank

#include "bank/export/writers.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/values/code_page.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

/// Orders of BP01, sent from 35-1234567890/0100 on 10 March 2026.
class BankFileLayoutCases : public testing::Test {
protected:
    BankFileLayoutCases() {
        giveTheFirmItsParticulars();
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        firmRow = firms.record();
    }

    Record order(const Changes& changes) const {
        Record row = firm.unit("BP").open(sypohb::table).newRecord();
        row.set({{sypohb::doklad, DocumentNumber("BP0100000042")},
                 {sypohb::vystdat, Date(2026, 3, 12)},
                 {sypohb::phdat, Date(2026, 3, 13)},
                 {sypohb::devcastka, 10_d},
                 {sypohb::mena, "Kč"},
                 {sypohb::cucet2, Decimal(2000145399)},
                 {sypohb::cucet3, 800_d},
                 {sypohb::vsymbol, "1"}});
        return row.set(changes);
    }

    PaymentOrderList list(std::vector<Record> orders) const {
        Record unit = firm.unit("BP").row();
        unit.set({{syjedn::ucet1, 35_d}, {syjedn::ucet2, Decimal(1234567890)}, {syjedn::ucet3, 100_d}});
        return {.orders = std::move(orders),
                .unit = unit,
                .firm = firmRow,
                .workingDate = Date(2026, 3, 10),
                .today = Date(2026, 3, 11)};
    }

    /// The file's lines as text, without their CR LF.
    QStringList lines(const char* writer, const PaymentOrderList& orders) const {
        const PaymentOrderWriter found = paymentOrderWriter(writer);
        EXPECT_NE(found, nullptr) << writer;
        if (!found)
            return {};
        QStringList all = decode(found(folder.path() + "/prikazy.txt", orders).bytes).split("\r\n");
        EXPECT_EQ(all.takeLast(), "") << "the last line ends in CR LF too";
        return all;
    }

    TemporaryFolder folder;
    TestFirm firm;
    Record firmRow;
};

// Each of the 52 letters of the folding table becomes its plain letter; a capital stays a capital, as the
// bank files keep the case of a letter whose accent they drop. The description of a foreign order is folded
// and not upper-cased, at positions 423-562.
TEST_F(BankFileLayoutCases, TheForeignRecordFoldsEveryLetterOfTheTable) {
    const QString accented = QString::fromUtf8("áäÁÄćčĆČďĎěéëĚÉËíÍĺľĹĽňŇńŃóöÓÖŕřŔŘśšŚŠťŤúůüÚŮÜýÝźžŹŽ");
    ASSERT_EQ(accented.size(), 52);
    const QStringList file = lines("baexpbez", list({order({{sypohb::popis, accented + " xY"}})}));
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[1].size(), 881);
    EXPECT_EQ(file[1].mid(422, 140),
              QString("aaAAccCCdDeeeEEEiIllLLnNnNooOOrrRRssSStTuuuUUUyYzzZZ xY").leftJustified(140));
}

// An order in lower-case "kč" is written in crowns, "CZK", like "Kč".
TEST_F(BankFileLayoutCases, TheForeignRecordNamesCrownsAsCzkWhateverTheCase) {
    for (const char* currency : {"Kč", "kč", "KČ"}) {
        SCOPED_TRACE(currency);
        const QStringList file = lines("baexpbez", list({order({{sypohb::mena, currency}})}));
        ASSERT_EQ(file.size(), 3);
        EXPECT_EQ(file[1].mid(29, 3), "CZK");
    }
}

// The domestic record takes the first 30 characters of the counter-party's name, folded, twice.
TEST_F(BankFileLayoutCases, TheDomesticRecordCutsTheNameToThirty) {
    const QStringList file = lines(
        "baexpbet", list({order({{sypohb::nazev, "Společenství vlastníků jednotek domu Korunní 1234"}})}));
    ASSERT_EQ(file.size(), 3);
    ASSERT_EQ(file[1].size(), 351);
    EXPECT_EQ(file[1].mid(239, 30), "Spolecenstvi vlastniku jednote");
    EXPECT_EQ(file[1].mid(269, 3), "   ");
    EXPECT_EQ(file[1].mid(312, 30), "Spolecenstvi vlastniku jednote");
}

// A description beyond 140 characters fills the lines "16" to "19" with 35 each; the rest is not written.
TEST_F(BankFileLayoutCases, TheForeignLinePairsCarryAtMost140CharactersOfTheDescription) {
    QString description;
    for (char letter = 'a'; description.size() < 150; ++letter)
        description += QString(10, QChar(letter));
    const QStringList file = lines("baexpcaz", list({order({{sypohb::popis, description}})}));
    const QString upper = description.toUpper();
    const int at = file.indexOf("16");
    ASSERT_GE(at, 0);
    EXPECT_EQ(file.mid(at), (QStringList{"16", upper.mid(0, 35), "17", upper.mid(35, 35), "18",
                                         upper.mid(70, 35), "19", upper.mid(105, 35), "-1"}));
}

// The tagged file names the firm in its first 35 characters and the next 35, folded, then upper-cased.
TEST_F(BankFileLayoutCases, TheTaggedLinesCarryALongFirmNameOnTwoLines) {
    PaymentOrderList orders = list({order({})});
    orders.firm.set({{symain::nazev, "Společenství vlastníků jednotek domu Korunní 1234 Praha"}});
    const QStringList file = lines("baexpcfd", orders);
    ASSERT_EQ(file.size(), 18 + 2);
    EXPECT_EQ(file[4], "DI:SPOLECENSTVI VLASTNIKU JEDNOTEK DOM");
    EXPECT_EQ(file[5].trimmed(), "U KORUNNI 1234 PRAHA");
    EXPECT_EQ(file[18], "S1:1 1000");
}

} // namespace
} // namespace tavelorn::bank

// The report of the automatic posting for the units that buy and sell for cash, move stock and transfer
// payments made: their blocks as the accountant reads them in the file.

#include "documentation_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The small firm of received and issued invoices with a cash shop PP01 posting to 221, the delivery notes
/// DL01 whose goods are kept on 131, and the transfer of payments made UV01; goods and services as the
/// groups.
struct DocumentationSections : DocumentationFixture {
    DocumentationSections() : DocumentationFixture({"FP01", "FV01", "PP01", "DL01", "UV01"}) {
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("PP", "01"));
        units.update({{syjedn::nazev, QString("Prodejna")}, {syjedn::ucetno, QString("221")}});
        Cursor groups = books.open(uckodz::table, "kodz");
        EXPECT_TRUE(groups.seek("ZBOZI"));
        groups.update({{uckodz::ucetskl, QString("131")}});
    }

    /// The lines from the first that equals `from`, so many of them.
    static QStringList slice(const QStringList& lines, const QString& from, int count) {
        const qsizetype at = lines.indexOf(from);
        return at < 0 ? QStringList{} : lines.mid(at, count);
    }
};

// Worked by hand: the shop buys with the purchase block and sells with the sale block of its own account 221,
// each without the unit line; the groups' schemes are the firm's (goods bought to 131 and received to 111,
// sold on 604 and issued on 504 against 139; services bought on 518 and sold on 602).
TEST_F(DocumentationSections, TheCashShopPostsItsPurchasesAndSalesFromItsOwnAccount) {
    const QString shopCredit = "           | 221        - PP01 - Peněžní prostředky na účtech";
    const QString shopDebit = "221        |            - PP01 - Peněžní prostředky na účtech";
    const QStringList expected{
        "PP - Přímý prodej",
        "",
        "PP01 Prodejna",
        "",
        "Účtování nákupu",
        "",
        "Přehled možných variant účtování pro DPH",
        shopCredit,
        "343        |            - Daň z přidané hodnoty",
        "",
        "Přehled možných variant účtování pro zásoby",
        goodsGroup,
        homeGroup,
        shopCredit,
        "131        |            - Pořízení zboží",
        "",
        "           | 131        - Pořízení zboží",
        "111        |            - Pořízení zásob, přijato na sklad",
        "",
        "",
        "",
        "Přehled možných variant účtování pro výkony",
        workGroup,
        homeGroup,
        shopCredit,
        "518        |            - Ostatní služby",
        "",
        "",
        "",
        " Účtování prodeje",
        "",
        "Přehled možných variant účtování pro DPH",
        shopDebit,
        "           | 343        - Daň z přidané hodnoty",
        "",
        "Přehled možných variant účtování pro zásoby",
        goodsGroup,
        homeGroup,
        shopDebit,
        "           | 604        - Tržby za zboží",
        "",
        "504        |            - Prodané zboží",
        "           | 139        - Zboží na cestě, vydáno a nevyúčtováno",
        "",
        "",
        "",
        "Přehled možných variant účtování pro výkony",
        workGroup,
        homeGroup,
        shopDebit,
        "           | 602        - Tržby z prodeje služeb",
        "",
        "",
        "",
        "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto k příjmu a výdeji "
        "zásob",
    };
    EXPECT_EQ(slice(report(), expected.front(), expected.size()), expected);
}

// Worked by hand: a delivery note receives goods on their stock account 131 against 111 and issues them the
// other way round, for each goods group and partner group; and the transfer of payments made lists the
// purchase invoices' unit as its source, on the debit side, against itself on the credit side.
TEST_F(DocumentationSections, DeliveryNotesMoveStockAndTheTransferOfPaymentsMadeDrawsOnPurchases) {
    const QStringList lines = report();
    const QStringList notes{
        "DL - Dodací listy",
        "",
        "DL01 Dodací listy",
        "",
        "Účtování příjmu zásob",
        "",
        goodsGroup,
        homeGroup,
        "131        |            - Pořízení zboží",
        "           | 111        - Pořízení zásob, přijato na sklad",
        "",
        "",
        " Účtování výdeje zásob",
        "",
        goodsGroup,
        homeGroup,
        "           | 131        - Pořízení zboží",
        "111        |            - Pořízení zásob, přijato na sklad",
        "",
        "",
    };
    EXPECT_EQ(lines.mid(lines.indexOf(notes.front())), notes)
        << "the section ends the report with its empty line";

    const QStringList payments{
        "UV01 Převod úhrad vydaných",
        "Přehled možných variant účtování",
        "",
        "",
        "321        |            - FP01 - Dodavatelé",
        "           | 321        - FP01 - Dodavatelé",
        "",
    };
    EXPECT_EQ(slice(lines, payments.front(), payments.size()), payments);
}

} // namespace
} // namespace tavelorn

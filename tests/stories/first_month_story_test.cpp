// The first month of a new firm made from the sample shop, worked as its accountant does: the firm is made
// from the program's first start, the goods are bought, three invoices are issued (one in euros) and
// printed, the bank's statement is imported from its file and pays them by their variable symbols, a cash
// receipt is taken, and the month ends with its VAT return and its trial balance. Each phase is a test of
// its own, which walks the phases before it again, so that the one that fails is plain.
//
// Worked by hand (Kč unless said; VAT 21 %; all on 12 January 2027, in a firm made that day with its books
// from 1 January):
//
//   opening stock, at purchase prices                                  132 33,570.00 / 701 33,570.00
//     (100 × 89.50 + 20 × 182 + 30 × 46 + 30 × 78 + 100 × 18.40 + 200 × 7.20 + 200 × 4.10
//      + 40 × 39 + 60 × 21 + 10 × 149 + 10 × 132 + 2 × 1,890 + 3 × 1,250)
//   FP  OSTROVEC 20260311: 50 × PAP-A4-80 at 89.50 = 4,475.00, VAT 939.75, total 5,414.75
//                                              132 4,475.00, 343 939.75 / 321 5,414.75
//   FV1 HORNAK: 10 × PAP-A4-80 at 129 = 1,290.00, 1 × SKART-P4 at 2,690 = 2,690.00
//       base 3,980.00, VAT 835.80, 4,815.80 rounded to 4,816.00 (0.20 on 648)
//                                              311 4,816.00 / 604 3,980.00, 343 835.80, 648 0.20
//       cost, first layers: 10 × 89.50 + 1,890 = 2,785.00        504 / 132 (through 139)
//   FV2 PATKOVA: 20 × PAP-A4-80 at 129 = 2,580.00, 5 × ZVYR-SADA4 at 59 = 295.00
//       base 2,875.00, VAT 603.75, 3,478.75 rounded to 3,479.00 (0.25 on 648)
//       cost 20 × 89.50 + 5 × 39 = 1,985.00
//   FV3 JALOVEC in EUR at 24.255: 1 × LAMIN-A4 at 72.00 EUR, 4 h SERVIS at 26.00 = 104.00 EUR
//       base 176.00 EUR, VAT 36.96 EUR, total 212.96 EUR (the sample's euro rounds to cents)
//       Kč: 311 212.96 × 24.255 = 5,165.34; 604 72 × 24.255 = 1,746.36; 602 104 × 24.255 = 2,522.52;
//       base 176 × 24.255 = 4,268.88; 343 36.96 × 24.255 = 896.46 (4,268.88 + 896.46 = 5,165.34)
//       cost 1 × 1,250.00
//   the shop's account 2194573008/0800 prints as IBAN CZ61 0800 0000 0021 9457 3008 (98 − the BBAN
//   08000000002194573008 followed by CZ00 as 123500, mod 97 = 61), SWIFT GIBACZPX
//   bank statement 1 of BA01, 12 January, from 0.00 to 2,880.25:
//       + 4,816.00 VS 0120270001 (FV1), + 3,479.00 VS 0120270002 (FV2), − 5,414.75 VS 20260311 (FP),
//       each invoice's symbol being the number that it prints, its unit and serial
//   cash receipt PO01: 5,000.00 deposited by the owner             211 / 365
//   VAT return, January: output base 3,980 + 2,875 + 4,268.88 = 11,123.88, tax 835.80 + 603.75 + 896.46
//       = 2,336.01; input base 4,475.00, tax 939.75; own tax 2,336.01 − 939.75 = 1,396.26
//   trial balance, closing balances:
//       132 33,570 + 4,475 − 2,785 − 1,985 − 1,250 = 32,025.00     211 5,000.00
//       221 4,816 + 3,479 − 5,414.75 = 2,880.25                    311 5,165.34 (FV3 open)
//       321 0.00         343 −1,396.26       365 −5,000.00         504 2,785 + 1,985 + 1,250 = 6,020.00
//       602 −2,522.52    604 −(3,980 + 2,875 + 1,746.36) = −8,601.36
//       648 −0.45        701 −33,570.00      in all 0.00
//
//   the year's closing after the purchase and the three sales, before the statement pays anything:
//       open items, each on its own account only: FP 321 credit 5,414.75; FV1 311 debit 4,816.00;
//       FV2 311 debit 3,479.00; FV3 311 debit 5,165.34 (the stock lines that name them, on the accounts
//       of acquisition and of costs, are no turnover of what a partner owes)
//       result 8,601.36 + 2,522.52 + 0.45 − 6,020.00 = 5,104.33 of profit, on 431
//       the next year opens with 132 32,025.00, 311 13,460.34, 321 −5,414.75, 343 −1,396.26 and
//       431 −5,104.33 against 701, which balances (the opening debits equal the opening credits), and
//       with nothing on the accounts of expenses and revenues

#include "keyboard_print.h"
#include "new_installation.h"

#include "bank/gpc_records.h"
#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include <map>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Date day(2027, 1, 12);
constexpr qint64 shopAccount = 2194573008; // BA01 of the sample shop, 2194573008/0800

/// A newcomer's first start of a new installation, which asks for a firm and takes the sample shop.
class FirstMonthStory : public NewInstallationStory {
protected:
    FirstMonthStory() : NewInstallationStory(DateTime(day, 9, 0, 0)) {}

    // The phases of the month

    /// The first start: the firm from the sample shop, the login, and the firm's own particulars, which its
    /// invoices print as the seller's.
    void openTheFirm() {
        shell.start().sees("Název firmy").type("Papírnictví Lípa s.r.o.");
        user.click("Vytvořit").pick("vzory", "VZORY\\OBCHOD").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        user.choose("Správa", "Údaje firmy…");
        fill("ulice", "Palackého 27");
        fill("mesto", "Tábor");
        fill("psc", "390 01");
        fill("ico", "05234417");
        fill("dic", "CZ05234417");
        user.press("TAB");
        alt("Uložit");
        books.emplace(session().firm());
        // The day's rate as the bank publishes it
        books->addRate("EUR", day, 24.255_d);
    }

    /// The received invoice of the paper from OSTROVEC, paid by its own number as the variable symbol.
    DocumentNumber buyPaper() {
        menu("N", "F");
        alt("Nový doklad");
        fill("prkod", "OSTROVEC");
        fill("doklno", "20260311");
        user.press("TAB");
        alt("Platba");
        fill("vsymbol", "20260311");
        user.press("TAB");
        alt("Vlož");
        fill("kod", "PAP-A4-80");
        fill("mnoz", "50");
        fill("djcena", "89,50");
        user.press("TAB");
        alt("Ulož");
        alt("Skončit");
        alt("Uložit");
        user.sees("Doklad byl uložen").press("ESC");
        user.press("ESC");
        return last("FP01");
    }

    /// An item of goods in the item window in front; the price where it is not the price list's.
    void goods(const QString& code, const QString& quantity, const QString& price = {}) {
        fill("kod", code);
        fill("mnoz", quantity);
        if (!price.isEmpty())
            fill("djcena", price);
        user.press("TAB");
        alt("Ulož");
    }

    /// From the register of issued invoices, an invoice to the partner. Where it is given a file, it is
    /// printed into that PDF as its save offers, and the text of the PDF kept.
    DocumentNumber sell(const QString& partner, const std::function<void()>& items,
                        const QString& currency = {}, const QString& pdf = {}) {
        alt("Nový doklad");
        fill("prkod", partner);
        if (!currency.isEmpty()) {
            fill("mena", currency);
            user.press("TAB");
        }
        alt("Vlož");
        items();
        alt("Skončit");
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?");
        if (pdf.isEmpty()) {
            user.press("ESC");
        } else {
            user.click("OK");
            printed[pdf] = printToPdfByKeyboard(user, shell.path() + "/" + pdf + ".pdf");
        }
        return last("FV01");
    }

    struct Sales {
        DocumentNumber crowns, second, euros;
    };

    Sales sellThree() {
        menu("P", "F");
        Sales sold;
        sold.crowns = sell(
            "HORNAK",
            [&] {
                goods("PAP-A4-80", "10");
                goods("SKART-P4", "1");
            },
            {}, "faktura-kc");
        sold.second = sell("PATKOVA", [&] {
            goods("PAP-A4-80", "20");
            goods("ZVYR-SADA4", "5");
        });
        sold.euros = sell(
            "JALOVEC",
            [&] {
                goods("LAMIN-A4", "1", "72");
                user.pick("typ", "VK");
                goods("SERVIS", "4", "26");
            },
            "EUR", "faktura-eur");
        return sold;
    }

    /// The line of the bank's statement of the day that pays OSTROVEC the 5,414.75 of the paper's invoice, by
    /// its symbol, as the transaction of the statement.
    static QByteArray paperPaid(const char* transaction) {
        return bank::gpc::line({.ownNumber = shopAccount,
                                .counterPrefix = 19,
                                .counterNumber = 1153382702,
                                .transaction = transaction,
                                .cents = 541475,
                                .code = '1',
                                .symbol = "0020260311",
                                .constant = "0000080000",
                                .name = "PAPIRNY OSTROVEC",
                                .date = "120127"},
                               false);
    }

    /// The bank's statement of the day, as its file comes.
    QString statementFile() const {
        using namespace bank::gpc;
        const QByteArray bytes = crlf({header({.number = shopAccount,
                                               .previous = "000000",
                                               .date = "120127",
                                               .opening = 0,
                                               .closing = 288025,
                                               .debit = 541475,
                                               .credit = 829500,
                                               .statement = 1},
                                              false),
                                       line({.ownNumber = shopAccount,
                                             .counterPrefix = 0,
                                             .counterNumber = 1836204702,
                                             .transaction = "0000000000001",
                                             .cents = 481600,
                                             .code = '2',
                                             .symbol = "0120270001",
                                             .constant = "0000010000",
                                             .name = "HORNAK A SYN",
                                             .date = "120127"},
                                            false),
                                       line({.ownNumber = shopAccount,
                                             .counterPrefix = 0,
                                             .counterNumber = 2001234567,
                                             .transaction = "0000000000002",
                                             .cents = 347900,
                                             .code = '2',
                                             .symbol = "0120270002",
                                             .constant = "0000201000",
                                             .name = "UK PATKOVA",
                                             .date = "120127"},
                                            false),
                                       paperPaid("0000000000003")});
        const QString path = shell.path() + "/vypis.gpc";
        writeBytes(path, bytes);
        return path;
    }

    void importStatement() {
        user.press("ESC");
        user.choose("Finance", "Banka");
        alt("Import");
        user.picksFile(statementFile());
        // It ends with what it saved and paired: the three lines, each with the document of its symbol.
        EXPECT_TRUE(user.isAsked("Uloženo řádků výpisu: 3, spárováno: 3, nespárováno: 0"))
            << "the import's summary";
        if (user.isAsked(""))
            user.press("ENTER");
    }

    /// The owner's deposit into the cash box. It pays no document, so its save tells that only the desk's
    /// side is posted, and the accountant posts the credit of the partners' loans by hand.
    DocumentNumber depositCash() {
        user.press("ESC");
        user.choose("Finance", "Pokladna");
        alt("Příjem peněz");
        fill("prkod", "SPOLECNIK");
        fill("devcastka", "5000");
        fill("popis", "Vklad společníka");
        user.press("TAB");
        alt("Uložit");
        const bool toldAtTheSave = user.isAsked("Zaúčtování dokladu není vyrovnané");
        EXPECT_TRUE(toldAtTheSave) << "the unbalanced posting is told at the save, before its print";
        if (toldAtTheSave)
            user.press("ENTER");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        const DocumentNumber receipt = last("PO01");
        if (!user.title().startsWith("Účtování dokladu")) {
            tabTo("kontovat");
            user.press("DOWN", "ENTER");
        }
        EXPECT_EQ(user.title(), "Účtování dokladu : " + receipt.text());
        EXPECT_EQ(user.text("nevyrov"), "5 000,00");
        fill("ucetno", "365");
        alt("Účtovat na Dal");
        fill("dalcastka", "5000");
        tabTo("kontuj");
        return receipt;
    }

    /// The trial balance of January printed into a PDF, its text.
    QString trialBalancePrint(const QString& name) {
        user.press("ESC");
        user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
        user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.1.2027,31.1.2027\t");
        alt("Tisk");
        const QString file = shell.path() + "/" + name + ".pdf";
        alt("Tisk");
        user.picksFile(file);
        alt("Skončit");
        return pdfText(file, true);
    }

    std::map<QString, QString> printed; // the text of each PDF printed, by its name
};

TEST_F(FirstMonthStory, TheSampleShopStartsWithItsOpeningStockAndBuysPaper) {
    openTheFirm();
    EXPECT_EQ(books->stock("PAP-A4-80"), 100_d);
    EXPECT_EQ(books->balance("132"), 33570_d);
    EXPECT_EQ(books->balance("701"), -33570_d);
    expectSoundBooks("the new firm");

    const DocumentNumber bought = buyPaper();
    EXPECT_EQ(books->header(bought)[sypohb::vsymbol], "20260311");
    EXPECT_THAT(books->layers("PAP-A4-80"), ElementsAre("100 / 8950.00", "50 / 4475.00"));
    EXPECT_EQ(books->balance("132"), 38045_d);
    EXPECT_EQ(books->balance("343"), 939.75_d);
    EXPECT_EQ(books->balance("321"), -5414.75_d);
    expectSoundBooks("after the purchase");
}

// The paper ordered from OSTROVEC instead: 50 × PAP-A4-80 at 89.50, 5,414.75 with its VAT. The order permits
// its goods as they are saved, so its receipt takes them at once; its invoice takes the order's priority of
// payment, so a payment order of BP01 offers it and pays the 5,414.75 that it owes.
TEST_F(FirstMonthStory, AnOrderToTheSupplierIsReceivedInvoicedAndPaidByAPaymentOrder) {
    openTheFirm();
    user.choose("Nákup", "Objednávky vydané");
    alt("Nový doklad");
    user.page("Dodavatel").type("prkod", "OSTROVEC");
    alt("Vlož");
    fill("kod", "PAP-A4-80");
    user.page("Cena").type("neuctmn", "50").press("TAB");
    alt("Ulož");
    alt("Skončit");
    alt("Uložit");
    user.sees("Doklad byl uložen").press("ESC");
    const DocumentNumber order = last("OV01");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 50_d) << "permitted as the item was saved";

    alt("Detail");
    user.click("akce").choose("Příjemka");
    alt("Uložit");
    user.sees("Doklad byl uložen").press("ESC");
    EXPECT_EQ(books->stock("PAP-A4-80"), 150_d);
    EXPECT_EQ(books->balance("132"), 38045_d);

    user.click("akce").choose("Faktura přijatá");
    fill("doklno", "20260311");
    user.press("TAB");
    alt("Uložit");
    user.sees("Doklad byl uložen").press("ESC");
    const DocumentNumber invoice = last("FP01");
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 5414.75_d);
    EXPECT_EQ(books->stock("PAP-A4-80"), 150_d) << "received once, by the receipt";
    EXPECT_EQ(books->balance("321"), -5414.75_d);

    user.choose("Finance", "Bankovní příkazy");
    alt("Nový příkaz");
    user.pick("omodul", "FP").press("TAB");
    fill("ocislodokl", books->header(invoice)[sypohb::cislodokl].toString(0));
    user.press("TAB");
    EXPECT_EQ(user.text("odoklad"), invoice.text());
    EXPECT_EQ(user.text("odevuhraz"), "5 414,75");
    // The new firm's account holds nothing yet, which the save warns of.
    alt("Uložit");
    user.sees("Částka je vyšší než zůstatek na účtu banky").press("ENTER");
    user.sees("Doklad byl uložen").press("ESC");
    const DocumentNumber payment = last("BP01");
    EXPECT_EQ(DocumentNumber(books->header(payment)[sypohb::odoklad]), invoice);
    EXPECT_EQ(books->header(payment)[sypohb::devcastka], 5414.75_d);
    expectSoundBooks("after the payment order");
}

// The bank's first statement of the firm, of 12 January, opens the account with 50,000.00 and pays the
// paper's 5,414.75 to OSTROVEC, closing at 44,585.25. Its opening balance is the unit's first line, posted to
// 221 alone: the import tells the user to post its counter side to 701, the trial balance's print tells that
// a document waits for it, and once it is posted the books balance and the print says nothing more.
TEST_F(FirstMonthStory, TheFirstStatementsOpeningBalanceWaitsForItsCounterSideAndIsPostedToIt) {
    openTheFirm();
    buyPaper();
    using namespace bank::gpc;
    const QString path = shell.path() + "/prvni.gpc";
    writeBytes(path, crlf({header({.number = shopAccount,
                                   .previous = "311226",
                                   .date = "120127",
                                   .opening = 5000000,
                                   .closing = 4458525,
                                   .debit = 541475,
                                   .credit = 0,
                                   .statement = 1},
                                  false),
                           paperPaid("0000000000001")}));
    user.choose("Finance", "Banka");
    alt("Import");
    user.picksFile(path);
    user.sees(
            "Počáteční zůstatek účtu 50 000,00 je uložen jako první řádek jednotky a zaúčtován jen na účet "
            "banky, takže se strany Má dáti a Dal účetnictví o něj liší. Zaúčtujte jeho protistranu: vyberte "
            "v seznamu řádek Počáteční zůstatek účtu a v nabídce Kontovat → Ruční zaúčtování zaúčtujte "
            "50 000,00 na stranu Dal účtu počátečních stavů 701.")
        .press("ENTER");
    EXPECT_EQ(books->balance(""), 50000_d) << "the debit of 221 without its credit";
    const DocumentNumber opening("BA0120270001"); // the unit's first line of the year
    const QString waiting =
        "Zaúčtování 1 dokladu (" + opening.text() +
        ") není vyrovnané: čeká na zaúčtování své protistrany, a proto se obraty Má dáti a Dal "
        "liší o 50 000,00. Protistranu zaúčtujte v dokladu tlačítkem Kontovat.";
    EXPECT_TRUE(trialBalancePrint("predvaha-1").simplified().contains(waiting));

    user.choose("Finance", "Banka");
    user.pickRow("doklady", 0);
    alt("Kontovat");
    user.choose("Ruční zaúčtování");
    EXPECT_EQ(user.text("nevyrov"), "50 000,00");
    fill("ucetno", "701");
    alt("Účtovat na Dal");
    fill("dalcastka", "50000");
    tabTo("kontuj");
    EXPECT_EQ(books->balance(""), 0_d);
    EXPECT_EQ(books->balance("701"), -83570_d) << "the opening stock's 33,570 and the bank's 50,000";
    expectSoundBooks("after the opening balance");
    EXPECT_FALSE(trialBalancePrint("predvaha-2").contains("není vyrovnané"));
}

TEST_F(FirstMonthStory, ThreeSalesAreSavedPostedAndPrintedWithTheirFigures) {
    openTheFirm();
    buyPaper();
    const Sales sold = sellThree();

    EXPECT_EQ(books->header(sold.crowns)[sypohb::devcastka], 4816_d);
    EXPECT_EQ(books->header(sold.second)[sypohb::devcastka], 3479_d);
    const Record euros = books->header(sold.euros);
    EXPECT_EQ(euros[sypohb::mena], "EUR");
    EXPECT_EQ(euros[sypohb::kurzmn], 24.255_d);
    EXPECT_EQ(euros[sypohb::devcastka], 212.96_d);
    EXPECT_EQ(euros[sypohb::castka], 5165.34_d) << "212.96 EUR × 24.255";
    EXPECT_EQ(books->balance("311"), 4816_d + 3479_d + 5165.34_d);
    EXPECT_EQ(books->balance("604"), -8601.36_d);
    EXPECT_EQ(books->balance("602"), -2522.52_d);
    EXPECT_EQ(books->balance("343"), 939.75_d - 835.80_d - 603.75_d - 896.46_d);
    EXPECT_EQ(books->balance("648"), -0.45_d);
    EXPECT_EQ(books->balance("504"), 6020_d) << "2,785 + 1,985 + 1,250 from the first layers";
    EXPECT_EQ(books->balance("132"), 32025_d);
    EXPECT_EQ(books->balance("139"), 0_d);
    expectSoundBooks("after the sales");

    // The invoice in crowns: the seller, the buyer, the lines, the VAT recapitulation and the total
    const QString crowns = printed["faktura-kc"];
    for (const char* shown :
         {"Papírnictví Lípa s.r.o.", "IČO: 05234417", "CZ05234417", "Horňák a syn, s.r.o.", "06138721",
          "č. 0120270001", "12.01.2027", "10,00 bal", "129,00", "1 290,00", "1,00 ks", "2 690,00", "3 980,00",
          "835,80", "4 815,80", "0,20", "4 816,00 Kč", "CZ61 0800 0000 0021 9457 3008", "GIBACZPX"})
        EXPECT_TRUE(crowns.contains(shown)) << shown << " in\n" << crowns.toStdString();
    EXPECT_EQ(crowns.count("0120270001"), 2) << "the variable symbol is the printed number";

    // The invoice in euros, with its VAT in Kč and the rate, from which the books' Kč figures follow: the
    // base 176,00 × 24,255 = 4 268,88 and the total 212,96 × 24,255 = 5 165,34, as the ledger has them
    const QString euro = printed["faktura-eur"];
    for (const char* shown :
         {"Stavební družstvo Jalovec", "č. 0120270003", "72,00", "26,00", "104,00", "176,00", "36,96",
          "212,96 EUR", "Kurz 1 EUR = 24,255 Kč", "DPH celkem 896,46 Kč"})
        EXPECT_TRUE(euro.contains(shown)) << shown << " in\n" << euro.toStdString();
}

TEST_F(FirstMonthStory, TheBankStatementPaysTheInvoicesByTheVariableSymbolsThatTheyPrint) {
    openTheFirm();
    const DocumentNumber bought = buyPaper();
    const Sales sold = sellThree();
    importStatement();

    EXPECT_EQ(books->openRest(sold.crowns), 0_d);
    EXPECT_EQ(books->openRest(sold.second), 0_d);
    EXPECT_EQ(books->openRest(bought), 0_d);
    EXPECT_EQ(books->openRest(sold.euros), 212.96_d) << "in the invoice's currency";
    EXPECT_EQ(books->balance("221"), 2880.25_d);
    EXPECT_EQ(books->balance("311"), 5165.34_d);
    EXPECT_EQ(books->balance("321"), 0_d);
    // The register of the bank lines names the document each line paid.
    const std::vector<QStringList> lines = user.rows("doklady");
    ASSERT_EQ(lines.size(), 3u);
    const DocumentNumber paid[] = {sold.crowns, sold.second, bought};
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(lines[line].join(" ").contains(paid[line].text()))
            << lines[line].join(" | ").toStdString();
    expectSoundBooks("after the statement");
}

TEST_F(FirstMonthStory, TheMonthEndsWithACashReceiptTheVatReturnAndTheTrialBalance) {
    openTheFirm();
    buyPaper();
    sellThree();
    importStatement();
    depositCash();
    EXPECT_EQ(books->balance("211"), 5000_d);
    EXPECT_EQ(books->balance("365"), -5000_d);
    expectSoundBooks("after the cash receipt");

    // The VAT return proposes January, the first month not settled, to its last day.
    user.press("ESC");
    user.choose("Účetnictví", "Hlášení DPH…");
    user.pick("udjednno", "01");
    EXPECT_EQ(user.text("datumod"), "01.01.2027");
    EXPECT_EQ(user.text("datumdo"), "31.01.2027");
    EXPECT_FALSE(user.text("ucetno").trimmed().isEmpty()) << "the settlement account is proposed";
    // January it is; an account that nothing proposes is typed.
    fill("datumod", "1.1.2027");
    fill("datumdo", "31.1.2027");
    if (user.text("ucetno").trimmed().isEmpty())
        fill("ucetno", "343900");
    user.press("TAB");
    alt("Provést");
    user.sees("Hlášení DPH za období 01.01.2027 až 31.01.2027 je zaúčtováno dokladem")
        .sees("Daň k úhradě 1 396,26 Kč je na účtu 343900.")
        .click("OK");
    const DocumentNumber settlement(user.text("uddoklad"));
    alt("Tisk");
    user.pick("aktrepo", "Přiznání k DPH");
    const QString file = shell.path() + "/dph-leden.pdf";
    alt("Tisk");
    user.picksFile(file);
    alt("Skončit");
    const QString vatReturn = pdfText(file, true);
    // Each box as its line reads, in whole crowns: the row's number, its text, the base and the tax.
    for (const char* box :
         {"1 +Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku, základní sazba "
          "+11 124 +2 336",
          "40 +Z přijatých zdanitelných plnění od plátců v tuzemsku, základní sazba +4 475 +940 .*",
          "46 +Odpočet daně celkem +4 475 +940 .*", "62 +Daň na výstupu +2 336", "63 +Odpočet daně +940",
          "64 +Vlastní daňová povinnost +1 396"})
        EXPECT_TRUE(vatReturn.contains(QRegularExpression(QString("(^|\\n)") + box + " *(\\n|$)")))
            << box << " in\n"
            << vatReturn.toStdString();
    EXPECT_EQ(books->balance("343"), -1396.26_d) << "the settlement moves the tax within 343";
    expectSoundBooks("after the VAT return");

    // The trial balance of January, each account's closing balance and the total row
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.1.2027,31.1.2027\t");
    alt("Zobrazit");
    const QStringList accounts = user.column("zobraz", "Účet");
    const QStringList closing = user.column("zobraz", "Konečný zůstatek");
    std::map<QString, QString> byAccount;
    for (int row = 0; row < accounts.size() && row < closing.size(); ++row)
        byAccount[accounts[row].trimmed()] +=
            (byAccount[accounts[row].trimmed()].isEmpty() ? "" : "|") + closing[row];
    const std::map<QString, QString> expected{{"132", "32 025,00"}, {"211", "5 000,00"},  {"221", "2 880,25"},
                                              {"311", "5 165,34"},  {"365", "-5 000,00"}, {"504", "6 020,00"},
                                              {"602", "-2 522,52"}, {"604", "-8 601,36"}, {"648", "-0,45"},
                                              {"701", "-33 570,00"}};
    for (const auto& [account, balance] : expected)
        EXPECT_EQ(byAccount[account], balance) << account;
    // The row of totals under the grid: the books' debits equal their credits, and the balances add up to
    // nothing.
    EXPECT_EQ(user.text("soucet_ZUSTATEK"), "0,00") << "the total row";
    EXPECT_EQ(user.text("soucet_MD"), user.text("soucet_DAL")) << "debit equals credit";
    EXPECT_EQ(user.text("soucet_POCMD"), "0,00") << "a new firm opens with nothing";
}

TEST_F(FirstMonthStory, TheYearsClosingCarriesTheShopIntoANewYearThatSellsAndBalances) {
    openTheFirm();
    const DocumentNumber bought = buyPaper();
    const Sales sold = sellThree();

    // The open items of the year, each with its turnovers on the account that it is owed on
    user.press("ESC");
    user.choose("Účetnictví", "Sestavy", "Saldokonto");
    alt("Zobrazit");
    std::map<QString, QString> items;
    const QStringList numbers = user.column("zobraz", "Saldo");
    const QStringList accounts = user.column("zobraz", "Účet");
    const QStringList debits = user.column("zobraz", "Má dáti");
    const QStringList credits = user.column("zobraz", "Dal");
    for (int row = 0; row < numbers.size(); ++row)
        items[numbers[row].trimmed()] =
            accounts[row].trimmed() + " " + debits[row].trimmed() + " / " + credits[row].trimmed();
    const std::map<QString, QString> expectedItems{{bought.text(), "321 0,00 / 5 414,75"},
                                                   {sold.crowns.text(), "311 4 816,00 / 0,00"},
                                                   {sold.second.text(), "311 3 479,00 / 0,00"},
                                                   {sold.euros.text(), "311 5 165,34 / 0,00"}};
    EXPECT_EQ(items, expectedItems);
    alt("Zavřít");
    user.press("ESC");

    // The stock-taking of the location, as the storekeeper records it, and the closing that carries it
    user.choose("Číselníky", "Skladové", "Skladové lokace");
    alt("Roční inventura");
    user.check("inventura");
    alt("Uložit");
    alt("Zavřít");
    {
        Cursor users = openTable(sylusk::table);
        users.locate([me = userRow()](const Record& row) {
            return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
        });
        users.update({{sylusk::status, "V"}}); // the administrator holds the firm alone
    }
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    EXPECT_EQ(user.text("uzdat"), "31.12.2027");
    reach("uzadr");
    user.press("TAB");
    user.check("udat").check("uskl").check("uuc").check("uhv");
    user.pick("ucetrozv", "701").pick("ucethv", "431");
    const QString nextFolder = user.text("uzadr").trimmed();
    user.click("akce");
    // The run tells what it carried, and where.
    user.sees("Uzávěrka je dokončena. Do firmy v adresáři " + nextFolder)
        .sees("zásoby skladových lokací 01/01 (jednotka/lokace), které jsou v novém období otevřené")
        .sees("zůstatky rozvahových účtů proti účtu 701 a otevřené položky dokladů")
        .sees("hospodářský výsledek (zisk 5 104,33 Kč) na účet 431")
        .click("OK");
    user.click("konec");

    // The new year, entered as the next firm's users enter it on its first working day
    const Database& closed = session().firm();
    Clock::set(DateTime(Date(2028, 1, 3), 9, 0, 0));
    user.choose("Systém", "Nové přihlášení…");
    shell.logIn();
    if (user.isVisible("firmy"))
        user.press("DOWN").press("ENTER");
    ASSERT_NE(&session().firm(), &closed) << "the next year's firm";
    books.emplace(session().firm());
    EXPECT_EQ(books->stock("PAP-A4-80"), 120_d) << "100 + 50 − 10 − 20";
    Cursor location = books->unit("SK").open(skjelo::table, "lokace");
    ASSERT_TRUE(location.seek("01"));
    EXPECT_EQ(location[skjelo::uzzamek], "") << "the new year's location is open";

    // The first sale of the new year, from the stock that the closing carried
    menu("P", "F");
    const DocumentNumber first = sell("HORNAK", [&] { goods("PAP-A4-80", "10"); });
    EXPECT_EQ(books->header(first)[sypohb::devcastka], 1561_d) << "1,290 + 270.90 of VAT, rounded";
    EXPECT_EQ(books->stock("PAP-A4-80"), 110_d);

    // The new year's trial balance: the carried balances open it, the debits equal the credits in both
    // columns, and the accounts of expenses and revenues start from nothing.
    user.press("ESC");
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    alt("Zobrazit");
    std::map<QString, QString> opening;
    const QStringList chart = user.column("zobraz", "Účet");
    const QStringList openingDebit = user.column("zobraz", "Počátek MD");
    const QStringList openingCredit = user.column("zobraz", "Počátek Dal");
    for (int row = 0; row < chart.size(); ++row)
        opening[chart[row].trimmed()] = openingDebit[row].trimmed() + " / " + openingCredit[row].trimmed();
    EXPECT_EQ(opening["132"], "32 025,00 / 0,00");
    EXPECT_EQ(opening["311"], "13 460,34 / 0,00");
    EXPECT_EQ(opening["321"], "0,00 / 5 414,75");
    EXPECT_EQ(opening["431"], "0,00 / 5 104,33");
    for (const char* account : {"504", "602", "604", "648"})
        EXPECT_TRUE(!opening.contains(account) || opening[account] == "0,00 / 0,00")
            << account << " " << opening[account].toStdString();
    EXPECT_EQ(user.text("soucet_POCMD"), user.text("soucet_POCDAL")) << "the opening balances";
    EXPECT_EQ(user.text("soucet_MD"), user.text("soucet_DAL")) << "the new year's turnover";
    EXPECT_EQ(user.text("soucet_ZUSTATEK"), "0,00");
    expectSoundBooks("the new year");
}

} // namespace
} // namespace tavelorn

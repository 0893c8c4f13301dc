// The first quarter of an empty firm, a quarterly VAT payer, worked as its new accountant does: the firm is
// made at the program's first start, paper is bought twice at two prices, an invoice of paper and an hour of
// fitting is issued and the hour credited, paper is sold once more on account and once at the counter, the
// bank's statement pays in full and in part, and the quarter ends with its VAT return, the trial balance and
// the open items, each shown and printed. Each phase is a test of its own, which walks the phases before it
// again, so that the one that fails is plain.
//
// Worked by hand (Kč; VAT 21 %; the books from 1 January 2026):
//
//   FP1  8 Jan, DODAVATEL, VS 1001: 10 × PAPIR at 100 = 1,000.00, VAT 210.00, total 1,210.00
//   FP2 20 Jan, DODAVATEL, VS 1002: 10 × PAPIR at 120 = 1,200.00, VAT 252.00, total 1,452.00
//        the stock: two FIFO layers, 10 at 100 and 10 at 120, 2,200.00 on 132
//   FV1 10 Feb, ODBERATEL: 15 × PAPIR at 200 = 3,000.00 (604), 1 h MONTAZ at 500 = 500.00 (602)
//        base 3,500.00, VAT 735.00, total 4,235.00 on 311; cost 10 × 100 + 5 × 120 = 1,600.00 on 504
//   DB  20 Feb, the credit note of FV1's hour: −500.00 (602), VAT −105.00, total −605.00 on 311; it names
//        FV1, which its print shows as "Opravovaná faktura 0120260001"
//   FV2  5 Mar, ODBERATEL: 2 × PAPIR at 200 = 400.00, VAT 84.00, total 484.00; cost 2 × 120 = 240.00
//   PP  16 Mar, at the counter, paid in cash: 1 × PAPIR at 200 = 200.00, VAT 42.00, total 242.00 on the till
//        211100; cost 1 × 120 = 120.00. Nothing of it is owed.
//   the stock left: 2 at 120 = 240.00 (1,000 + 1,200 − 1,600 − 240 − 120)
//   bank statement 1 of BA01, 27 Mar, from 0.00 to 1,904.00:
//        + 3,630.00 VS 0120260001: FV1 in part, as the customer pays it less its credit note (605 left)
//        +   484.00 VS 0120260003: FV2 in full
//        − 1,210.00 VS 1001: FP1 in full
//        − 1,000.00 VS 1002: FP2 in part (452 left)
//        3,630 + 484 − 1,210 − 1,000 = 1,904.00
//   VAT return of the quarter, settled on 31 March while the accountant works on 30 March:
//        output base 3,500 − 500 + 400 + 200 = 3,600.00, tax 735 − 105 + 84 + 42 = 756.00
//        input base 1,000 + 1,200 = 2,200.00, tax 210 + 252 = 462.00; own tax 756 − 462 = 294.00,
//        moved from 343 onto 343900
//   trial balance without a date criterion, closing balances:
//        132 240.00    211100 242.00    221 1,904.00    311 4,235 − 605 + 484 − 3,630 − 484 = 0.00
//        321 −1,210 − 1,452 + 1,210 + 1,000 = −452.00    343 0.00    343900 −294.00
//        504 1,600 + 240 + 120 = 1,960.00    602 −500 + 500 = 0.00    604 −3,000 − 400 − 200 = −3,600.00
//        in all 240 + 242 + 1,904 − 452 − 294 + 1,960 − 3,600 = 0.00
//   its turnover, the debits of every line (a purchase's goods go 131 → 111 → 132, a sale's cost 504 → 139
//   → 132; a credit note posts negative amounts on the usual sides), equal to the credits:
//        FP1 1,000 (131) + 210 (343) + 1,000 (111) + 1,000 (132) = 3,210;  FP2 likewise 3,852
//        FV1 4,235 (311) + 1,600 (504) + 1,600 (139) = 7,435;  DB −605 (311);  FV2 484 + 240 + 240 = 964
//        PP 242 (211100) + 120 + 120 = 482;  bank 3,630 + 484 (221) + 1,210 + 1,000 (321) = 6,324
//        VAT settlement: 756 back onto 343 against the output tax, 462 onto 343900 = 1,218
//        in all 3,210 + 3,852 + 7,435 − 605 + 964 + 482 + 6,324 + 1,218 = 22,880.00
//   open items: FP2 −452.00 owed to the supplier; FV1 605.00 and its credit note −605.00, both of the
//        customer's; the cash sale's 242.00 on the till, since the main line of a direct sale opens the
//        sale's own item as an invoice's does, and nothing pays it; nothing of FP1, FV2 (paid in full), the
//        bank, the VAT or the stock

#include "keyboard_print.h"
#include "new_installation.h"

#include "bank/gpc_records.h"
#include "consistency/consistency.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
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

constexpr qint64 firmsAccount = 2400117788; // BA01, 2400117788/2010

/// A newcomer's first start of a new installation, which asks for a firm and takes the empty one.
class NewFirmQuarterStory : public NewInstallationStory {
protected:
    NewFirmQuarterStory() : NewInstallationStory(DateTime(Date(2026, 1, 5), 9, 0, 0)) {}
    ~NewFirmQuarterStory() override { Clock::set({}); }

    void on(Date day) {
        Clock::set(DateTime(day, 9, 0, 0));
        books->on(day);
    }

    /// The first start: an empty firm that pays its VAT by the quarter, its particulars, and what it trades
    /// in, which the accountant types into the code lists: the paper, the work of fitting, the supplier and
    /// the customer. The invoices deliver as they are saved, and the bank unit knows the firm's account.
    void openTheFirm() {
        shell.start().sees("Název firmy").type("Papírna Javor s.r.o.");
        user.click("Čtvrtletní").click("Vytvořit").pick("vzory", "VZOR").click("Vybrat");
        user.sees("Firma je založena").press("ENTER");
        shell.logIn();
        // The firm's own particulars, which its tax documents print as the seller's
        user.choose("Správa", "Údaje firmy…");
        fill("ulice", "Lesní 12");
        fill("mesto", "Jihlava");
        fill("psc", "586 01");
        fill("ico", "27081401");
        fill("dic", "CZ27081401");
        user.press("TAB");
        alt("Uložit");
        books.emplace(session().firm());
        books->addItem("PAPIR", {{skcisl::popis, "Papír A4, 500 listů"}});
        books->addWork("MONTAZ", {{vkcisl::popis, "Montáž regálu"}, {vkcisl::mjedn, "h"}});
        books->addPartner("DODAVATEL", {{obprtn::nazev, "Papírny Ostrov a.s."}, {obprtn::odberatel, false}});
        books->addPartner("ODBERATEL",
                          {{obprtn::nazev, "Kancelář Bříza s.r.o."}, {obprtn::dodavatel, false}});
        books->changeUnit("FV", {{syjedn::dlvyd, true}});
        books->changeUnit("BA", {{syjedn::ucet2, Decimal(firmsAccount)}, {syjedn::ucet3, 2010}});
    }

    /// A received invoice of paper from the register, paid by its variable symbol.
    DocumentNumber buyPaper(Date day, const QString& symbol, const QString& price) {
        on(day);
        menu("N", "F");
        alt("Nový doklad");
        fill("prkod", "DODAVATEL");
        fill("doklno", symbol);
        user.press("TAB");
        alt("Platba");
        fill("vsymbol", symbol);
        user.press("TAB");
        alt("Vlož");
        fill("kod", "PAPIR");
        fill("mnoz", "10");
        fill("djcena", price);
        user.press("TAB");
        alt("Ulož");
        alt("Skončit");
        alt("Uložit");
        user.sees("Doklad byl uložen").press("ESC");
        user.press("ESC");
        return last("FP01");
    }

    /// An item in the item window in front.
    void item(const QString& code, const QString& quantity, const QString& price) {
        fill("kod", code);
        fill("mnoz", quantity);
        fill("djcena", price);
        user.press("TAB");
        alt("Ulož");
    }

    /// From the register of issued invoices, an invoice to the customer, not printed.
    DocumentNumber sell(Date day, const std::function<void()>& items) {
        on(day);
        menu("P", "F");
        alt("Nový doklad");
        fill("prkod", "ODBERATEL");
        alt("Vlož");
        items();
        alt("Skončit");
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        user.press("ESC");
        return last("FV01");
    }

    /// The credit note of the invoice's hour of fitting, taken over from the invoice and printed as the
    /// corrective tax document that it is. Answers its number; the text of its print is kept.
    DocumentNumber creditTheHour(const DocumentNumber& invoice) {
        on(Date(2026, 2, 20));
        menu("P", "F");
        alt("Nový doklad");
        fill("prkod", "ODBERATEL");
        alt("Převzít");
        user.choose("z faktury (dobropis)");
        EXPECT_EQ(user.title(), "Výběr dokladu");
        fill("cislodokl", books->header(invoice)[sypohb::cislodokl].toString());
        alt("Vyber");
        // Every item is offered marked; the paper goes out of the choice.
        user.pickRow("polozky", 0).click("vyber").click("Pokračovat");
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").click("OK");
        user.pick("format", "Opravný daňový doklad (dobropis)").press("ENTER");
        const QString file = shell.path() + "/dobropis.pdf";
        printToPdfByKeyboard(user, file);
        creditNotePrint = pdfText(file, true).simplified();
        user.press("ESC");
        return last("FV01");
    }

    /// The sale at the counter, paid in cash as it is made.
    DocumentNumber sellAtTheCounter() {
        on(Date(2026, 3, 16));
        return books->write("PP", {{"PAPIR", 1, 200}});
    }

    struct Quarter {
        DocumentNumber fp1, fp2, fv1, credit, fv2, cash;
    };

    Quarter tradeTheQuarter() {
        Quarter done;
        done.fp1 = buyPaper(Date(2026, 1, 8), "1001", "100");
        done.fp2 = buyPaper(Date(2026, 1, 20), "1002", "120");
        done.fv1 = sell(Date(2026, 2, 10), [&] {
            item("PAPIR", "15", "200");
            user.pick("typ", "VK");
            item("MONTAZ", "1", "500");
        });
        done.credit = creditTheHour(done.fv1);
        done.fv2 = sell(Date(2026, 3, 5), [&] { item("PAPIR", "2", "200"); });
        done.cash = sellAtTheCounter();
        return done;
    }

    /// The bank's statement of 27 March, as its file comes.
    QString statementFile() const {
        using namespace bank::gpc;
        const auto paid = [](qint64 cents, char code, const char* symbol, const char* name, const char* id) {
            return line({.ownNumber = firmsAccount,
                         .counterPrefix = 0,
                         .counterNumber = code == '2' ? 1836204702 : 1153382702,
                         .transaction = id,
                         .cents = cents,
                         .code = code,
                         .symbol = symbol,
                         .constant = "0000010000",
                         .name = name,
                         .date = "270326"},
                        false);
        };
        const QByteArray bytes = crlf({header({.number = firmsAccount,
                                               .previous = "000000",
                                               .date = "270326",
                                               .opening = 0,
                                               .closing = 190400,
                                               .debit = 221000,
                                               .credit = 411400,
                                               .statement = 1},
                                              false),
                                       paid(363000, '2', "0120260001", "KANCELAR BRIZA", "0000000000001"),
                                       paid(48400, '2', "0120260003", "KANCELAR BRIZA", "0000000000002"),
                                       paid(121000, '1', "0000001001", "PAPIRNY OSTROV", "0000000000003"),
                                       paid(100000, '1', "0000001002", "PAPIRNY OSTROV", "0000000000004")});
        const QString path = shell.path() + "/vypis.gpc";
        writeBytes(path, bytes);
        return path;
    }

    void importStatement() {
        on(Date(2026, 3, 27));
        user.choose("Finance", "Banka");
        alt("Import");
        user.picksFile(statementFile());
        EXPECT_TRUE(user.isAsked("Uloženo řádků výpisu: 4, spárováno: 4, nespárováno: 0")) << "the summary";
        if (user.isAsked(""))
            user.press("ENTER");
        user.press("ESC");
    }

    /// The VAT return of the quarter, as the window proposes it, settled and printed.
    QString settleTheVat() {
        on(Date(2026, 3, 30));
        user.choose("Účetnictví", "Hlášení DPH…");
        user.pick("udjednno", "01");
        EXPECT_EQ(user.text("datumod"), "01.01.2026");
        EXPECT_EQ(user.text("datumdo"), "31.03.2026");
        EXPECT_EQ(user.text("dphdat"), "31.03.2026");
        EXPECT_EQ(user.text("ucetno"), "343900");
        alt("Provést");
        user.sees("Hlášení DPH za období 01.01.2026 až 31.03.2026 je zaúčtováno dokladem").click("OK");
        alt("Tisk");
        user.pick("aktrepo", "Přiznání k DPH");
        const QString file = shell.path() + "/dph-q1.pdf";
        alt("Tisk");
        user.picksFile(file);
        alt("Skončit");
        return pdfText(file, true);
    }

    /// The report from its menu row, shown without criteria; its rows by the columns asked for.
    std::vector<QStringList> shown(const QString& report, const QStringList& columns) {
        user.choose("Účetnictví", "Sestavy", report);
        alt("Zobrazit");
        std::vector<QStringList> rows;
        for (const QString& column : columns)
            rows.push_back(user.column("zobraz", column));
        return rows;
    }

    /// The report in front printed into a PDF file, in the layout of its page.
    QString printed(const QString& name) {
        const QString file = shell.path() + "/" + name;
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        return pdfText(file, true);
    }

    QString creditNotePrint;
};

/// The rows of a shown report, each its columns joined by " | ".
QStringList joined(const std::vector<QStringList>& columns) {
    QStringList rows;
    for (qsizetype row = 0; !columns.empty() && row < columns.front().size(); ++row) {
        QStringList cells;
        for (const QStringList& column : columns)
            cells << (row < column.size() ? column[row].trimmed() : QString());
        rows << cells.join(" | ");
    }
    return rows;
}

TEST_F(NewFirmQuarterStory, TheQuartersTradeIsPostedAndTheCreditNoteNamesItsInvoice) {
    openTheFirm();
    const Quarter done = tradeTheQuarter();

    EXPECT_THAT(books->layers("PAPIR"), ElementsAre("2 / 240.00"));
    EXPECT_EQ(books->header(done.fv1)[sypohb::devcastka], 4235_d);
    EXPECT_EQ(books->header(done.credit)[sypohb::devcastka], -605_d);
    EXPECT_EQ(books->header(done.credit)[sypohb::odoklad], done.fv1);
    EXPECT_EQ(books->header(done.fv2)[sypohb::devcastka], 484_d);
    EXPECT_EQ(books->balance("132"), 240_d);
    EXPECT_EQ(books->balance("504"), 1960_d);
    EXPECT_EQ(books->balance("211100"), 242_d);
    EXPECT_EQ(books->balance("311"), 4235_d - 605_d + 484_d);
    EXPECT_EQ(books->balance("343"), 462_d - 756_d);
    expectSoundBooks("after the trade");

    // The corrective tax document: its number, the invoice it corrects, the hour taken back and its VAT
    for (const char* shown : {"Opravovaná faktura 0120260001", "č. 0120260002", "Kancelář Bříza s.r.o.",
                              "Montáž regálu", "-500,00", "-105,00", "Celkem k vrácení 605,00 Kč"})
        EXPECT_TRUE(creditNotePrint.contains(shown)) << shown << " in\n" << creditNotePrint.toStdString();
    EXPECT_FALSE(creditNotePrint.contains("Papír A4")) << "the paper is not credited";
}

TEST_F(NewFirmQuarterStory, TheQuarterEndsWithItsVatReturnTheTrialBalanceAndTheOpenItems) {
    openTheFirm();
    const Quarter done = tradeTheQuarter();
    importStatement();
    EXPECT_EQ(books->openRest(done.fv1), 605_d);
    EXPECT_EQ(books->openRest(done.fv2), 0_d);
    EXPECT_EQ(books->openRest(done.fp1), 0_d);
    EXPECT_EQ(books->openRest(done.fp2), 452_d);
    EXPECT_EQ(books->balance("221"), 1904_d);

    // The return, in whole crowns: the row's number, its text, the base and the tax
    const QString vatReturn = settleTheVat();
    for (const char* box :
         {"1 +Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku, základní sazba "
          "+3 600 +756",
          "40 +Z přijatých zdanitelných plnění od plátců v tuzemsku, základní sazba +2 200 +462 .*",
          "62 +Daň na výstupu +756", "63 +Odpočet daně +462", "64 +Vlastní daňová povinnost +294"})
        EXPECT_TRUE(vatReturn.contains(QRegularExpression(QString("(^|\\n)") + box + " *(\\n|$)")))
            << box << " in\n"
            << vatReturn.toStdString();
    EXPECT_EQ(books->balance("343900"), -294_d);
    EXPECT_EQ(books->balance("343"), -294_d) << "the settlement moves the tax within 343";
    expectSoundBooks("after the VAT return");

    // The trial balance on 30 March without a date criterion counts the settlement of 31 March on both its
    // accounts.
    const std::vector<QStringList> trial = shown("Obratová předvaha", {"Účet", "Konečný zůstatek"});
    std::map<QString, QString> closing;
    for (const QString& row : joined(trial))
        closing[row.section(" | ", 0, 0)] = row.section(" | ", 1, 1);
    const std::map<QString, QString> expected{
        {"132", "240,00"}, {"211100", "242,00"},  {"221", "1 904,00"}, {"311", "0,00"}, {"321", "-452,00"},
        {"343", "0,00"},   {"343900", "-294,00"}, {"504", "1 960,00"}, {"602", "0,00"}, {"604", "-3 600,00"}};
    for (const auto& [account, balance] : expected)
        EXPECT_EQ(closing[account], balance) << account;
    EXPECT_EQ(user.text("soucet_ZUSTATEK"), "0,00");
    EXPECT_EQ(user.text("soucet_POCMD"), "0,00") << "a new firm opens with nothing";
    EXPECT_EQ(user.text("soucet_MD"), "22 880,00");
    EXPECT_EQ(user.text("soucet_DAL"), "22 880,00") << "debit equals credit";
    alt("Zavřít");
    const QStringList trialPrint = printed("predvaha.pdf").split(u'\n', Qt::SkipEmptyParts);
    const qsizetype totals = trialPrint.indexOf(QRegularExpression("^Celkem .*"));
    ASSERT_GE(totals, 0) << trialPrint.join("\n").toStdString();
    EXPECT_EQ(trialPrint[totals].simplified(), "Celkem 0,00 0,00 22 880,00 22 880,00 0,00");
    alt("Skončit");

    // The open items: what the supplier and the customer are still owed, and the till's sale; no row of the
    // lines that belong to no item
    const std::vector<QStringList> items = shown("Saldokonto", {"Účet", "Saldo", "Zůstatek", "Druh"});
    EXPECT_THAT(joined(items), ElementsAre("321 | " + done.fp2.text() + " | -452,00 | závazek",
                                           "311 | " + done.fv1.text() + " | 605,00 | pohledávka",
                                           "311 | " + done.credit.text() + " | -605,00 | pohledávka",
                                           "211100 | " + done.cash.text() + " | 242,00 | pohledávka"));
    alt("Zavřít");
    const QString itemsPrint = printed("saldokonto.pdf");
    for (const QString& item : {done.fp2.text(), done.fv1.text(), done.credit.text(), done.cash.text()})
        EXPECT_TRUE(itemsPrint.contains(item)) << item.toStdString() << " in\n" << itemsPrint.toStdString();
    for (const QString& absent : {done.fp1.text(), done.fv2.text(), QString("závazek 3"), QString("131")})
        EXPECT_FALSE(itemsPrint.contains(absent)) << absent.toStdString() << " in\n"
                                                  << itemsPrint.toStdString();
    alt("Skončit");
}

} // namespace
} // namespace tavelorn

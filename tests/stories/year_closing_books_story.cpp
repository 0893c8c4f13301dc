// The sample firm's books after a year of business, closed from the closing window: the next firm takes over
// the firm itself (its period, units, number series, users, partners and code lists) and all that the year
// left open (orders, goods received and not invoiced, stock in its layers, open invoices and the balances of
// the ledger), and each figure there is the old firm's. A correction of the closed year and a second run
// then give what one run over the corrected year gives, and leave the next year's own documents alone.

#include "year_closing.h"

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "documents/posting/posting_window.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "handles/uctype.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/checklist.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "shell/all_modules.h"
#include "support/asset_desk.h"
#include "support/invariants.h"
#include "support/user.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const int pocident = 20270001;

/// The values of a column of a table, sorted, to compare the code lists of two firms.
QStringList keys(Cursor&& rows, Field<QString> key) {
    QStringList found;
    for (const Record& row : rows.all())
        found << row[key].trimmed();
    found.sort();
    return found;
}

/// The rows as they stand, to see that nothing has changed them.
std::vector<Record> rowsOf(Cursor& rows, const DocumentNumber& document) {
    std::vector<Record> found;
    for (const Record& row : rows.startingWith(document))
        found.push_back(row);
    return found;
}

/// The whole program, for the windows of purchases and of the fixed assets.
class YearClosingBooks : public YearClosing {
protected:
    YearClosingBooks() {
        registry().clear();
        registerAllModules(registry());
        TestInstallation::listClasses();
    }

    /// Business that the figures below are worked out from by hand, beside the year at random.
    void doTheHandWorkedBusiness() {
        books.on({2026, 11, 2});
        books.addItem("RUCNI");
        books.addItem("OPRAVA");
        books.addItem("KOMIS");
        books.addItem("PRIJEM");
        books.addPartner("ZAKAZNIK");
        purchase = books.write("FP", {{"RUCNI", 10, 100}});
        corrected = books.write("FP", {{"OPRAVA", 5, 100}});
        books.write("ID", {{"PRIJEM", 3, 110}}, {.receipt = true});
        openSale = books.write("FV", {{"RUCNI", 4, 250}}, {.partner = "ZAKAZNIK"});
        paidSale = books.write("FV", {{"RUCNI", 1, 250}}, {.partner = "ZAKAZNIK"});
        books.deliver(openSale);
        books.deliver(paidSale);
        cashPayment = books.pay(paidSale, {.module = "PO"});
        openOrder = books.write("OP", {{"RUCNI", 2, 250}}, {.partner = "ZAKAZNIK"});
        consignment = books.write("OV", {{"KOMIS", 5, 80}});
        books.permit(consignment);
        books.deliver(consignment);
        books.on({2026, 12, 30});
    }

    /// A machine of 120,000 bought in September, put on its card, depreciated in the books from October and
    /// in tax for the year. Once it is on its card, its acquisition and depreciation accounts are kept per
    /// card of the asset unit.
    void buyAMachine(User& user) {
        const AssetDesk desk(user, books);
        desk.prepare(firm);
        books.on({2026, 9, 15});
        desk.buyMachines(1, "120000");
        ASSERT_EQ(desk.cards().size(), 1u);
        machine = desk.card(0)[ucmevi::doklad];
        desk.setMethods(0, "Rovnoměrný");
        const DocumentNumber onBooks = desk.accountingDocument(Date(2026, 9, 15));
        user.start([=] { KontDokl(onBooks, ""); });
        desk.onCard("022", 0).type("mdcastka", "120000").click("Kontovat");
        user.type("ucetno", "022").click("Účtovat na Dal").type("dalcastka", "120000").click("Kontovat");
        user.press("ESC");
        // From here on the accountant keeps the two accounts per card.
        Cursor chart = books.unit("UC").open(uctype::table, "ucetno");
        for (const char* account : {"022", "082"}) {
            ASSERT_TRUE(chart.seek(account));
            chart.update({{uctype::modul, "MA"}, {uctype::jednno, "01"}});
        }
        for (const char* end : {"30.09.2026", "31.10.2026", "30.11.2026", "31.12.2026"})
            desk.depreciateMonth(end);
        desk.depreciateTaxYear("31.12.2026");
        books.on({2026, 12, 30});
    }
    /// The next firm's card: "120000.00 -6000.00 / 13200.00 0.00", its acquisition and depreciation to date,
    /// then its tax depreciation before the year and in it.
    QString nextCard() const {
        Cursor cards = Unit(next(), "MA", "01").open(ucmevi::table, "doklad");
        if (!cards.seek(machine))
            return "none";
        return QString("%1 %2 / %3 %4")
            .arg(cards[ucmevi::ucporpoc].toString(2), cards[ucmevi::ucoprpoc].toString(2),
                 cards[ucmevi::doprpoc].toString(2), cards[ucmevi::dopr].toString(2));
    }
    /// The live lines of the next firm's journal on the machine's card: "1 Dr 022 120000.00".
    QStringList linesOnTheMachine() const {
        QStringList found;
        for (const Record& line : Unit(next(), "UC", "01").open(uckohb::table).all())
            if (!line[uckohb::zruseno] && DocumentNumber(line[uckohb::saldo]) == machine)
                found << QString("%1 %2 %3 %4")
                             .arg(line[uckohb::pricina], line[uckohb::ucstr] ? "Dr" : "Cr",
                                  line[uckohb::ucetno].trimmed(), line[uckohb::castka].toString(2));
        found.sort();
        return found;
    }

    /// A user of the firm whom its administrator has blocked.
    void blockAUser() const {
        Record blocked = userRow();
        blocked.set({{sylusk::jmeno, "BLOKOVAN"}, {sylusk::status, "B"}});
        openTable(sylusk::table).insert(blocked);
    }

    /// The closing into a new next firm, with the consignments ticked where they are not yet.
    void firstRun(User& user, bool tickingConsignments = true) {
        openTheClosing(user);
        user.type("uzadr", nextFolder).press("TAB").check("udat");
        user.check("uobj").check("uskl").check("uuc").check("uhv").check("unv");
        if (tickingConsignments)
            tickConsignments(user);
        user.pick("ucetrozv", closingAccount).pick("ucethv", "431");
        user.click("akce").sees("Uzávěrka je dokončena").click("OK").click("konec");
    }
    /// The goods received on orders and not invoiced are carried only when the user asks for it.
    static void tickConsignments(User& user) {
        user.click("uobjf");
        const std::vector<QStringList> rows = user.rows("filtr");
        for (int row = 0; row < int(rows.size()); ++row)
            if (rows[row].join(" ").contains("Komise"))
                user.pickRow("filtr", row).press("ENTER");
        user.click("uloz");
    }
    void runAgain(User& user) {
        openTheClosing(user);
        user.check("udat").check("uobj").check("uskl").check("uuc").check("uhv").check("unv");
        user.click("akce").sees("Uzávěrka je dokončena").click("OK").click("konec");
    }

    std::optional<Record> nextFirmRow() const {
        Cursor firms = openTable(symain::table, "fino");
        if (!firms.seek(session().gfino))
            return {};
        return CarryOver::nextFirmRow(firms.record());
    }

    /// "BLOKOVAN B" for each user of a firm.
    QStringList usersOf(int fino) const {
        QStringList found;
        for (const Record& row : openTable(sylusk::table).all())
            if (row[sylusk::fino] == fino)
                found << row[sylusk::jmeno].trimmed() + " " + row[sylusk::status].trimmed();
        found.sort();
        return found;
    }

    /// Debit less credit of each journal document of the next firm that does not balance.
    std::map<QString, Decimal> unbalancedDocuments() const {
        std::map<QString, Decimal> found;
        for (const Record& line : Unit(next(), "UC", "01").open(uckohb::table).all())
            if (!line[uckohb::zruseno] && line[uckohb::pricina] != "X" && line[uckohb::pricina] != "Y")
                found[DocumentNumber(line[uckohb::doklad]).text()] +=
                    line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
        std::erase_if(found, [](const auto& balance) { return balance.second.isZero(); });
        return found;
    }

    /// Debit less credit of each invoice on the accounts of the customers and the suppliers, 311 and 321:
    /// "311 FV0120260004" -> 1210. A line is the open item's when it names it, or else when it is its own.
    std::map<QString, Decimal> openItems(Database& firm, const std::set<DocumentNumber>& leftOut = {}) const {
        std::map<QString, Decimal> found;
        for (const Record& line : Unit(firm, "UC", "01").open(uckohb::table).all()) {
            const DocumentNumber named = line[uckohb::saldo];
            const QString item = (named.isEmpty() ? DocumentNumber(line[uckohb::doklad]) : named).text();
            if (line[uckohb::zruseno] || leftOut.contains(line[uckohb::doklad]) ||
                !QStringList{"311", "321"}.contains(line[uckohb::ucetno].trimmed()))
                continue;
            found[line[uckohb::ucetno].trimmed() + " " + item] +=
                line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
        }
        std::erase_if(found, [](const auto& balance) { return balance.second.isZero(); });
        return found;
    }

    /// What the old firm's balance sheet opens the next one with: its balances, and the year's result on 431.
    std::map<QString, Decimal> openingOfTheNextYear() const {
        std::map<QString, Decimal> expected = balances(open());
        expected["431"] += resultOf(open());
        std::erase_if(expected, [](const auto& balance) { return balance.second.isZero(); });
        return expected;
    }

    /// "KOMIS 01 KZ 5 delivered 5" for each line of an order in a firm.
    QStringList orderLines(Database& firm, const DocumentNumber& order) const {
        QStringList found;
        for (const Record& line : Bookkeeper(firm).lines(order))
            found << QString("%1 %2 %3 %4 delivered %5")
                         .arg(line[skpzhb::kod].trimmed(), line[skpzhb::lokace],
                              line[skpzhb::cislopz].mid(12, 2), line[skpzhb::mnoz].toString(),
                              line[skpzhb::dodano].toString());
        return found;
    }

    /// The live lines of the next firm's journal, but for those of the documents named, summed by document,
    /// cause, account, side, open item and the closed year's line they carry: "UD0100000000 U 311 Dr
    /// FV0120260004 / 010000000123" -> 1210. The delivery notes by which the opening stock comes are one
    /// document here: a second run receives what it adds on a note of its own.
    std::map<QString, Decimal> journal(const std::set<DocumentNumber>& leftOut = {}) const {
        std::map<QString, Decimal> found;
        for (const Record& line : Unit(next(), "UC", "01").open(uckohb::table).all()) {
            const DocumentNumber document = line[uckohb::doklad];
            if (line[uckohb::zruseno] || leftOut.contains(document))
                continue;
            found[QString("%1 %2 %3 %4 %5 %6 %7 / %8")
                      .arg(document.module() == "DL" ? "DL" : document.text(), line[uckohb::pricina],
                           line[uckohb::ucetno].trimmed(), line[uckohb::ucstr] ? "Dr" : "Cr",
                           DocumentNumber(line[uckohb::saldo]).text(), line[uckohb::stredisko].trimmed(),
                           line[uckohb::projekt].trimmed(), line[uckohb::odkazc].trimmed())] +=
                line[uckohb::castka];
        }
        return found;
    }
    /// Lets the firm forget its next firm, so that the closing makes one anew, as it would for a year that
    /// was never closed.
    void forgetTheNextFirm() const {
        Cursor firms = openTable(symain::table, "fino");
        ASSERT_TRUE(firms.seek(session().gfino));
        firms.update({{symain::nextfino, 0}});
        ClosingChecklist(open()).setState("SY1FI", "ANO");
    }

    /// What is open on each line of the orders placed and received, not invoiced and still waiting on one of
    /// its levels: "OP0120260003 A1 01" -> 2. A line invoiced beyond its quantity has nothing open. The
    /// consignment lines that the closing adds are left out.
    std::map<QString, Decimal> openOrders(Database& firm) const {
        std::map<QString, Decimal> found;
        Bookkeeper of(firm);
        for (const QString module : {"OP", "OV"}) {
            for (const Record& header : Unit(firm, module, "01").open(sypohb::table, "doklad").all()) {
                const DocumentNumber order = header[sypohb::doklad];
                if (order.module() != module)
                    continue;
                for (const Record& line : of.lines(order)) {
                    const Decimal waiting = line[skpzhb::mnobje] + line[skpzhb::mnreze] +
                                            line[skpzhb::mnblok] + line[skpzhb::mnpovo];
                    const Decimal rest = std::min(line[skpzhb::mnoz] - line[skpzhb::mnozuc], waiting);
                    if (line[skpzhb::cislopz].mid(12, 2) != "KZ" && rest > 0)
                        found[order.text() + " " + line[skpzhb::kod].trimmed() + " " +
                              line[skpzhb::lokace]] += rest;
                }
            }
        }
        return found;
    }

    void expectSoundBooks(const char* when) const {
        EXPECT_THAT(checkBooks(open()), IsEmpty()) << "the closed year " << when;
        EXPECT_THAT(checkBooks(next()), IsEmpty()) << "the next year " << when;
        EXPECT_THAT(brokenInvariants(books.unit("SK")), IsEmpty()) << when;
        EXPECT_THAT(brokenInvariants(Bookkeeper(next()).unit("SK")), IsEmpty()) << when;
        EXPECT_THAT(unbalancedDocuments(), IsEmpty()) << "every carried document balances " << when;
    }

    DocumentNumber machine, cashPayment, purchase, corrected, openSale, paidSale, openOrder, consignment;
};

// Worked by hand (VAT 21 %):
//   RUCNI: 10 bought at 100, 4 + 1 sold: one layer "5 / 500.00" is left. The open sale is 4 × 250 × 1.21 =
//   1,210.00, the purchase 10 × 100 × 1.21 = 1,210.00 is not paid; the sale of one is paid in cash, 302.50.
//   PRIJEM: 3 taken into stock at 110 by an internal receipt, a layer of 330.00.
//   The received order of 2 RUCNI waits for its delivery, and the 5 KOMIS received on the order placed with
//   the supplier wait for their invoice: the next firm receives them on a consignment line and issues them
//   again, since they come with the opening stock.
//   Corrected after the first run: OPRAVA's price 100 -> 120 raises its layer from 500.00 to 600.00 and the
//   invoice to 726.00; the open sale is paid in cash, so it is open no more, and the cash payment of the
//   other sale is taken back, so that it is open for 302.50; 2 more OPRAVA are received at 90 on 29 December,
//   a layer of 180.00 and an invoice open for 217.80. The machine: 120,000 straight from the residual value
//   over five years, from the month after its use, 120,000 / 60 = 2,000 in each of October, November and
//   December, 6,000 on 082; in tax, uniform in group 2, 11 % in the first year, 13,200, which the next year's
//   card has as depreciation before it.
TEST_F(YearClosingBooks, CarriesTheYearIntoTheNextFirmAndFollowsACorrection) {
    doTheYearsBusiness();
    doTheHandWorkedBusiness();
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    buyAMachine(user);
    blockAUser();
    ASSERT_THAT(checkBooks(open()), IsEmpty());
    ASSERT_EQ(books.openRest(openSale), 1210_d);
    ASSERT_THAT(books.layers("RUCNI"), ElementsAre("5 / 500.00"));
    takeStock();
    workAlone();
    firstRun(user);

    // The firm itself
    const std::optional<Record> nextRow = nextFirmRow();
    ASSERT_TRUE(nextRow);
    EXPECT_EQ((*nextRow)[symain::prevfino], session().gfino);
    EXPECT_EQ((*nextRow)[symain::startdat], Date(2027, 1, 1));
    EXPECT_EQ((*nextRow)[symain::enddat], Date(2027, 12, 31));
    for (const Record& unit : open().open(syjedn::table.inSet("00"), "jednno").all()) {
        Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek(unit[syjedn::modul], unit[syjedn::jednno]))
            << unit[syjedn::modul].toStdString();
        EXPECT_EQ(units[syjedn::ddat], Date(2027, 1, 1)) << unit[syjedn::modul].toStdString();
        EXPECT_GE(units[syjedn::ident] + 1, pocident) << "the number series of the next year starts there";
    }
    const int nextFino = (*nextRow)[symain::fino];
    EXPECT_EQ(usersOf(nextFino).size(), usersOf(session().gfino).size());
    EXPECT_TRUE(usersOf(nextFino).contains("BLOKOVAN B")) << "a blocked user stays blocked";
    EXPECT_EQ(keys(Unit(next(), "FV", "01").open(obprtn::table), obprtn::kod),
              keys(books.unit("FV").open(obprtn::table), obprtn::kod));
    EXPECT_EQ(keys(Unit(next(), "SK", "01").open(skcisl::table), skcisl::kod),
              keys(books.unit("SK").open(skcisl::table), skcisl::kod));
    EXPECT_EQ(keys(Unit(next(), "SK", "01").open(skjelo::table), skjelo::lokace),
              keys(books.unit("SK").open(skjelo::table), skjelo::lokace) << "UZ")
        << "and the closing store";
    EXPECT_EQ(keys(Unit(next(), "UC", "01").open(uctype::table), uctype::ucetno),
              keys(books.unit("UC").open(uctype::table), uctype::ucetno));

    // What the year left open
    Bookkeeper nextBooks(next());
    EXPECT_THAT(orderLines(next(), openOrder), ElementsAre("RUCNI 01 00 2 delivered 0"));
    EXPECT_EQ(openOrders(next()), openOrders(open()));
    EXPECT_THAT(orderLines(next(), consignment), ElementsAre("KOMIS 01 KZ 5 delivered 5"));
    EXPECT_EQ(nextBooks.stock("KOMIS"), 5_d) << "received once, with the opening stock";
    EXPECT_THAT(nextBooks.layers("RUCNI"), ElementsAre("5 / 500.00"));
    EXPECT_THAT(nextBooks.layers("PRIJEM"), ElementsAre("3 / 330.00"));
    EXPECT_EQ(layersOfEachItem(next()), layersOfEachItem(open()));
    EXPECT_EQ(nextBooks.stockValue(), books.stockValue());
    EXPECT_EQ(nextBooks.openRest(openSale), 1210_d);
    EXPECT_EQ(nextCard(), "120000.00 -6000.00 / 13200.00 0.00");
    EXPECT_THAT(linesOnTheMachine(), ElementsAre("1 Dr 022 120000.00", "2 Dr 082 -6000.00"));
    EXPECT_EQ(nextBooks.openRest(purchase), books.openRest(purchase));
    EXPECT_EQ(openInvoices(next()), openInvoices(open()));
    EXPECT_FALSE(openInvoices(next()).contains(paidSale.text()));
    EXPECT_EQ(balances(next()), openingOfTheNextYear()) << "and the year's result on the result account";
    EXPECT_EQ(openItems(next()), openItems(open()));
    EXPECT_EQ(nextBooks.balance(""), 0_d) << "debit equals credit";
    expectSoundBooks("after the first run");

    // The next year's own sale, written before the closed year is corrected
    const DocumentNumber newSale =
        nextBooks.on({2027, 1, 11}).write("FV", {{"RUCNI", 1, 250}}, {.partner = "ZAKAZNIK"});
    const DocumentNumber newDelivery = nextBooks.deliver(newSale);
    EXPECT_TRUE(newSale.text().startsWith("FV012027")) << newSale.text().toStdString();
    books.on({2026, 12, 30});
    const auto newRows = [&] {
        Cursor journal = Unit(next(), "UC", "01").open(uckohb::table, "doklad");
        std::vector<Record> rows = rowsOf(journal, newSale);
        for (const Record& row : rowsOf(journal, newDelivery))
            rows.push_back(row);
        Cursor items = Unit(next(), "FV", "01").open(skuchb::table, "cislouc");
        for (const Record& row : rowsOf(items, newSale))
            rows.push_back(row);
        Cursor deliveries = Unit(next(), "DL", "01").open(skzbhb::table, "cislozb");
        for (const Record& row : rowsOf(deliveries, newDelivery))
            rows.push_back(row);
        return rows;
    };
    const std::vector<Record> newLines = newRows();
    ASSERT_FALSE(newLines.empty());
    const std::map<QString, Decimal> newSaleOpen = {{newSale.text(), nextBooks.openRest(newSale)}};

    // The correction of the closed year, and the closing run again
    ASSERT_TRUE(books.edit(corrected, 0, 5, 120));
    books.pay(openSale, {.module = "PO"});
    books.cancelPayment(cashPayment);
    const DocumentNumber late = books.on({2026, 12, 29}).write("FP", {{"OPRAVA", 2, 90}});
    books.on({2026, 12, 30});
    ASSERT_THAT(books.layers("OPRAVA"), ElementsAre("5 / 600.00", "2 / 180.00"));
    ASSERT_EQ(books.openRest(corrected), 726_d);
    runAgain(user);

    EXPECT_EQ(newRows(), newLines) << "the next year's own lines are never touched";
    EXPECT_EQ(balances(next(), {newSale, newDelivery}), openingOfTheNextYear());
    EXPECT_EQ(openItems(next(), {newSale, newDelivery}), openItems(open()));
    std::map<QString, Decimal> stillOpen = openInvoices(open());
    stillOpen.insert(newSaleOpen.begin(), newSaleOpen.end());
    EXPECT_EQ(openInvoices(next()), stillOpen);
    EXPECT_EQ(nextBooks.openRest(openSale), 0_d) << "paid in the closed year after all";
    EXPECT_EQ(nextBooks.openRest(paidSale), 302.5_d) << "its payment taken back";
    EXPECT_EQ(nextBooks.openRest(corrected), 726_d);
    EXPECT_THAT(nextBooks.layers("OPRAVA"), ElementsAre("5 / 600.00", "2 / 180.00"));
    EXPECT_EQ(nextBooks.openRest(late), 217.8_d) << "2 × 90 × 1.21, received late in the closed year";
    EXPECT_THAT(nextBooks.layers("RUCNI"), ElementsAre("4 / 400.00")) << "one of the five sold in January";
    std::map<QString, QStringList> layers = layersOfEachItem(open());
    layers["RUCNI 01"] = {"4 / 400.00"};
    EXPECT_EQ(layersOfEachItem(next()), layers);
    EXPECT_EQ(nextCard(), "120000.00 -6000.00 / 13200.00 0.00");
    EXPECT_EQ(nextBooks.balance(""), 0_d);
    expectSoundBooks("after the second run");

    // One run over the corrected year, into a next firm of its own, writes the very same journal.
    const std::map<QString, Decimal> rerun = journal({newSale, newDelivery});
    forgetTheNextFirm();
    nextFolder = asFolder(outside.path() + "/JEDNOU2027");
    firstRun(user, false);
    EXPECT_EQ(journal(), rerun);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

} // namespace
} // namespace tavelorn

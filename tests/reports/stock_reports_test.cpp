/*
 * Records purchases and sales through the real document saves, then opens stock reports as a user
 * would and compares them with figures worked out by hand. A typical test books its documents,
 * picks a report and fills its criteria, checks the grid after "Zobrazit", closes the grid, and
 * prints the same criteria to a PDF whose text is searched. The order lists take another path:
 * their generators are called by name on a selected work area. The second fixture adds tariff,
 * unit and customs rate data on top of the first one's items. Documents, session date and work
 * areas are shared state, so the order of the calls within a test matters.
 */
#include "support/pdf_text.h"

#include "core/context/session.h"
#include "handles/skcelk.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "handles/sklohi.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "handles/ucckur.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A trading firm that buys and sells through the real saves, and its stock reports opened from their menu
/// rows under Sklad → Sestavy, with the figures worked out by hand.
class StockReports : public testing::Test {
protected:
    // The login must come first, because the bookkeeper is built from the firm of the logged-in
    // session. That is also why books is an optional: it cannot be constructed together with the
    // shell.
    StockReports() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1", {{skcisl::popis, "Šrouby"}});
        books->addItem("A2", {{skcisl::popis, "Matice"}});
    }

    /// Goods received on a day from a received invoice, whose tax date may be another.
    DocumentNumber buy(Date day, const std::vector<Line>& lines, Date taxDate = {}) {
        // The working day is set before the write, so the document is saved on that day. An empty
        // taxDate leaves the head without phdat; a given one lets the tax date differ from the day
        // of receipt.
        books->on(day);
        Head head;
        if (!taxDate.isEmpty())
            head.fields = {{sypohb::phdat, taxDate}};
        return books->write("FP", lines, head);
    }

    /// Goods issued on a day to an order received.
    DocumentNumber sell(Date day, const std::vector<Line>& lines, const Head& head = {}) {
        // Write, permit and deliver run in this order on one day. The number returned is the
        // order's, so that a test can go on to invoice it.
        books->on(day);
        const DocumentNumber order = books->write("OP", lines, head);
        books->permit(order);
        books->deliver(order);
        return order;
    }

    /// Opens a report from its menu row and ticks its criteria with these values.
    User& open(const QString& menuRow, const std::vector<std::pair<int, QString>>& criteria) {
        // The working date is moved to 30 April, after every movement these tests book for March
        // and early April. What a report leaves out is therefore decided by its criteria and not
        // by today's date.
        books->on(Date(2026, 4, 30));
        user.choose("Sklad", "Sestavy", menuRow);
        // Each pair is a row of the criteria grid, counted from 0, and the text for it. The row is
        // ticked under "Dle" first, then its value is typed and finished with a tab. An interval
        // goes in as one text, such as "1.3.2026,31.3.2026".
        for (const auto& [row, value] : criteria)
            user.clickCell("vyber", row, "Dle").clickCell("vyber", row, "Hodnota").type(value + "\t");
        return user;
    }

    /// Prints the report of the criteria into a PDF file, and gives its text.
    QString printed(const QString& name) {
        // Needs the criteria window in front, so a displayed result has to be closed with "Zavřít"
        // before the call. The criteria stay as last typed. "Skončit" then leaves the report, so
        // another one has to be opened from the menu.
        const QString file = shell.path() + "/" + name;
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        const QString text = pdfText(file);
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed first; otherwise the old PDF would stay in the run folder.
        QFile::remove(inRunFolder("stock_" + name));
        QFile::copy(file, inRunFolder("stock_" + name)); // to be looked at, as the pictures are
        user.click("Skončit");
        return text;
    }

    // The shell is declared before the books and the user: user refers to a member of shell, and
    // members are destroyed in reverse order, so the books go before the shell they work in.
    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

TEST_F(StockReports, TheStockToADayLeavesOutAReceiptWhoseTaxDateFallsAfterIt) {
    books->addItem("K1", {{skcisl::popis, "Komisní zboží"}, {skcisl::komise, true}});
    buy(Date(2026, 3, 1), {{"A1", 10, 100}, {"A2", 2, 50}});
    // A1 and K1 come on the same invoice with the same tax date, so their different treatment on
    // 10 March can only come from the komise flag of K1.
    buy(Date(2026, 3, 5), {{"A1", 5, 120}, {"K1", 3, 10}}, Date(2026, 3, 20));
    sell(Date(2026, 3, 8), {{"A1", 4, 200}, {"A2", 2, 90}});

    open("Stav zásob ke dni", {{0, "10.3.2026"}}).click("Zobrazit");
    EXPECT_EQ(user.title(), "Stav zásob ke dni");
    user.picture(inRunFolder("stock_to_day.png"));
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "A2", "K1"));
    EXPECT_THAT(user.column("zobraz", "Přijato"), ElementsAre("10,000", "2,000", "3,000"))
        << "the five pieces received on 5 March belong to the stock from their tax date, 20 March; "
           "consignment stock from the day it came";
    EXPECT_THAT(user.column("zobraz", "Vydáno"), ElementsAre("4,000", "2,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "Stav"), ElementsAre("6,000", "0,000", "3,000"));
    // A1 on 10 March: 10 × 100 received less 4 × 100 issued is 600. K1: 3 × 10 = 30.
    EXPECT_THAT(user.column("zobraz", "Hodnota stavu"), ElementsAre("600,00", "0,00", "30,00"));
    user.click("Zavřít");

    // Later the receipt counts, and only what is left in stock is listed.
    user.clickCell("vyber", 0, "Hodnota").type("25.3.2026\t");
    // Row 3 takes a logical written as ".T." and drops items whose stock is zero. A2, with 2 in
    // and 2 out, disappears from the list.
    user.clickCell("vyber", 3, "Dle").clickCell("vyber", 3, "Hodnota").type(".T.\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "K1"));
    EXPECT_THAT(user.column("zobraz", "Přijato"), ElementsAre("15,000", "3,000"));
    EXPECT_THAT(user.column("zobraz", "Cena příjmů"), ElementsAre("1 600,00", "30,00"));
    // 10 × 100 + 5 × 120 = 1 600 received, less 400 issued. The four pieces are valued at 100 from
    // the older receipt, although the pieces at 120 were already in the warehouse on 8 March.
    EXPECT_THAT(user.column("zobraz", "Hodnota stavu"), ElementsAre("1 200,00", "30,00"));
    user.click("Zavřít");
    const QString text = printed("stav.pdf");
    EXPECT_TRUE(text.contains("Stav zásob ke dni") && text.contains("Šrouby") && text.contains("1 200,00"))
        << text.toStdString();
    // A2's description must be missing from the print too, which shows that the PDF follows the
    // changed criteria and not the first ones.
    EXPECT_FALSE(text.contains("Matice")) << text.toStdString();
}

TEST_F(StockReports, TurnoverWeighsEachIntervalByTheStockHeldDuringIt) {
    books->addItem("A3");
    // Bought before the period, so these ten pieces form the opening stock. The receipts of 1
    // March fall on the period's first day and count as movements, which leaves A2 and A3 with an
    // opening stock of 0.
    buy(Date(2026, 2, 20), {{"A1", 10, 100}});
    buy(Date(2026, 3, 1), {{"A2", 3, 50}, {"A3", 4000, 1}});
    sell(Date(2026, 3, 11), {{"A1", 5, 200}});
    sell(Date(2026, 3, 25), {{"A1", 2, 200}});
    sell(Date(2026, 3, 31), {{"A3", 1, 2}});
    // Lies after the period and must not show: the closing stock of A1 stays 10 − 5 − 2 = 3.
    sell(Date(2026, 4, 2), {{"A1", 1, 200}});

    open("Obrátka zásob", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture(inRunFolder("stock_turnover.png"));
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "A2", "A3"));
    EXPECT_THAT(user.column("zobraz", "Počáteční stav"), ElementsAre("10,000", "0,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "Konečný stav"), ElementsAre("3,000", "3,000", "3 999,000"));
    // 10 pieces held 10 days, 5 held 14 days and 3 held 6 days; 7 issued. A2 came and never left; of A3 one
    // piece of 4 000 held 30 days left, which is slower than the turnover time can say.
    EXPECT_THAT(user.column("zobraz", "Stav × dny"), ElementsAre("188,000", "90,000", "120 000,000"));
    EXPECT_THAT(user.column("zobraz", "Vydáno"), ElementsAre("7,00", "0,00", "1,00"));
    // A1: 188 / 7 = 26,857. A3 would give 120 000 / 1, above the largest value the column holds,
    // so it shows 99 999,999. A2, with nothing issued, shows the same figure.
    EXPECT_THAT(user.column("zobraz", "Obrátka dní"), ElementsAre("26,857", "99 999,999", "99 999,999"));
    EXPECT_THAT(user.column("zobraz", "Vydáno Kč"), ElementsAre("700,00", "0,00", "1,00"));
    // In crowns A1 gives 18 800 / 700, the same 26,857, because all its pieces cost 100.
    EXPECT_THAT(user.column("zobraz", "Obrátka dní v Kč"), ElementsAre("26,857", "99 999,999", "99 999,999"));
    user.click("Zavřít");
    const QString text = printed("obratka.pdf");
    EXPECT_TRUE(text.contains("Obrátka zásob") && text.contains("26,857")) << text.toStdString();

    open("Doba skladování", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture(inRunFolder("stock_time.png"));
    // 5 pieces after 19 days and 2 after 33, each from the layer of 20 February; one of A3 after 30 days.
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "A3"));
    EXPECT_THAT(user.column("zobraz", "Vydáno"), ElementsAre("7,000", "1,000"));
    // The average is weighted by pieces: (5 × 19 + 2 × 33) / 7 = 161 / 7 = 23,0. An unweighted
    // average of the two issues would be 26. A2 has no row because none of it was issued.
    EXPECT_THAT(user.column("zobraz", "Průměr dní"), ElementsAre("23,0", "30,0"));
    EXPECT_THAT(user.column("zobraz", "Nejméně dní"), ElementsAre("19", "30"));
    EXPECT_THAT(user.column("zobraz", "Nejvíce dní"), ElementsAre("33", "30"));
    user.click("Zavřít");
    const QString time = printed("doba.pdf");
    EXPECT_TRUE(time.contains("Doba skladování") && time.contains("23,0")) << time.toStdString();
}

TEST_F(StockReports, TheMovementOverviewPricesAnInvoicedIssueInCrowns) {
    books->addSalePrice("A1", 150);
    books->addRate("EUR", Date(2026, 3, 1), 25);
    buy(Date(2026, 3, 2), {{"A1", 10, 100}});
    const DocumentNumber order = sell(Date(2026, 3, 9), {{"A1", 4, 8}}, {.currency = "EUR"});
    books->invoice(order);
    // Delivered but not invoiced. Its order price of 200 differs from the list price of 150, so
    // the sale column shows which of the two was used.
    sell(Date(2026, 3, 12), {{"A1", 1, 200}});

    open("Přehled pohybů", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture(inRunFolder("stock_movements.png"));
    EXPECT_THAT(user.column("zobraz", "Datum"), ElementsAre("02.03.2026", "09.03.2026", "12.03.2026"));
    EXPECT_THAT(user.column("zobraz", "Pohyb"), ElementsAre("příjem", "výdej", "výdej"));
    EXPECT_THAT(user.column("zobraz", "Lokace"), ElementsAre("Hlavní sklad", "Hlavní sklad", "Hlavní sklad"));
    EXPECT_THAT(user.column("zobraz", "Nákup"), ElementsAre("1 000,00", "400,00", "100,00"));
    // The purchase value with VAT is 21 % higher: 1 000 becomes 1 210, 400 becomes 484 and 100
    // becomes 121.
    EXPECT_THAT(user.column("zobraz", "Nákup s DPH"), ElementsAre("1 210,00", "484,00", "121,00"));
    // The invoiced issue: 4 × 8 EUR at 25 is 800 CZK without VAT, 968 with it. The others take the price
    // list.
    EXPECT_THAT(user.column("zobraz", "Prodej"), ElementsAre("150,00", "800,00", "150,00"));
    EXPECT_THAT(user.column("zobraz", "Prodej s DPH"), ElementsAre("181,50", "968,00", "181,50"));
    user.click("Zavřít");
    const QString text = printed("pohyby.pdf");
    EXPECT_TRUE(text.contains("Přehled pohybů zásob") && text.contains("968,00")) << text.toStdString();
}

TEST_F(StockReports, TheStockByLocationPutsEachLocationInColumnsOfItsOwn) {
    books->addLocation("02");
    buy(Date(2026, 3, 2), {{"A1", 10, 100}, {"A1", 3, 100, "02"}, {"A2", 4, 50, "02"}});
    books->on(Date(2026, 3, 3));
    // The order is permitted but not delivered. Its two pieces are still in stock at 01, yet no
    // longer available: 10 − 2 = 8.
    books->permit(books->write("OP", {{"A1", 2, 200}}));

    open("Stav po lokacích", {}).click("Zobrazit");
    user.picture(inRunFolder("stock_locations.png"));
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "A2"));
    EXPECT_THAT(user.column("zobraz", "Stav 01"), ElementsAre("10,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "K dispozici 01"), ElementsAre("8,000", "0,000"));
    // The columns of location 02 are read from the result's work area instead of the grid. Here
    // the decimals are written with a point, "3.000", where the grid shows a comma.
    Cursor result = workAreas::get("DocLokStav").clone();
    std::vector<QString> second;
    for (const Record& row : result.all())
        second.push_back(row.value("STAV02").as<Decimal>().toString(3));
    EXPECT_THAT(second, ElementsAre("3.000", "4.000")) << "each location has columns of its own";
    user.click("Zavřít");
    const QString text = printed("lokace.pdf");
    EXPECT_TRUE(text.contains("Stav zásob po lokacích") && text.contains("8,000")) << text.toStdString();
}

TEST_F(StockReports, ReplenishmentForecastsEveryMonthThatTheLeadTimeTouches) {
    buy(Date(2026, 3, 2), {{"A1", 10, 100}});
    books->on(Date(2026, 3, 3));
    // Only written, neither permitted nor delivered; its three pieces still count among the
    // required issues.
    books->write("OP", {{"A1", 3, 200}});
    Cursor states = books->unit("SK").open(skstlo::table, "kod");
    // The purchase above has created the state row of A1 at location 01. The test stops if it is
    // missing, since the minimum would otherwise have no row to go to.
    ASSERT_TRUE(states.seek("01", "A1"));
    states.update({{skstlo::minstav, 20}});
    Cursor history = books->unit("SK").open(sklohi::table);
    // The months carry no year. Rows with an empty type feed the expected issue, the "JM" row the
    // issue for assembly. March holds 500 so that a forecast running past 13 February would stand
    // out at once.
    for (const auto& [type, month, issued] :
         {std::tuple{"", "12", 62}, {"", "01", 31}, {"", "02", 28}, {"", "03", 500}, {"JM", "01", 62}})
        history.insert({{sklohi::lokace, "01"},
                        {sklohi::typ, type},
                        {sklohi::kod, "A1"},
                        {sklohi::mesic, month},
                        {sklohi::vydej, issued}});
    books->unit("SK")
        .open(skdjed::table)
        .insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "bal"}, {skdjed::dmnoz, 12}});

    open("Doplnění zásob", {{2, "15.12.2026"}, {3, "60"}, {4, "bal"}}).click("Zobrazit");
    user.picture(inRunFolder("stock_replenishment.png"));
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1"));
    EXPECT_THAT(user.column("zobraz", "Stav"), ElementsAre("10,000"));
    EXPECT_THAT(user.column("zobraz", "Minimum"), ElementsAre("20,000"));
    // From 15 December to 13 February: December × 17/31, all of January, February × 13/28.
    EXPECT_THAT(user.column("zobraz", "Očekávaný výdej"), ElementsAre("78,000"));
    EXPECT_THAT(user.column("zobraz", "Výdej do montáže"), ElementsAre("62,000"));
    EXPECT_THAT(user.column("zobraz", "Požadavky výdeje"), ElementsAre("3,000"));
    EXPECT_THAT(user.column("zobraz", "Nákupní jednotka"), ElementsAre("12,000"));
    // 20 + 78 + 62 + 3 − 10 = 153 pieces, in packs of 12.
    EXPECT_THAT(user.column("zobraz", "Doplnit"), ElementsAre("12,750"));
    user.click("Zavřít");
    const QString text = printed("doplneni.pdf");
    EXPECT_TRUE(text.contains("Podklady pro doplnění zásob") && text.contains("12,750"))
        << text.toStdString();
}

/// The order lists are reached from Prodej → Sestavy; here they run as the formulas of their definitions run
/// them, on the order headers that the report generator selected.
TEST_F(StockReports, OrdersAreListedByTheStateOfTheirItems) {
    // Four orders follow, each in another state: one only written, one delivered, one delivered
    // and invoiced, and one for work. Ten pieces cover the three that are delivered.
    buy(Date(2026, 3, 2), {{"A1", 10, 100}});
    books->on(Date(2026, 3, 3));
    const DocumentNumber ordered = books->write("OP", {{"A1", 5, 200}});
    const DocumentNumber delivered = sell(Date(2026, 3, 4), {{"A1", 2, 200}});
    books->invoice(sell(Date(2026, 3, 5), {{"A1", 1, 200}}));
    books->addWork("W");
    const DocumentNumber work = books->write("OP", {{"W", 1, 500}});

    const auto listed = [&](const QString& generator, const QString& result,
                            std::vector<Value> arguments = {}) {
        // The generator works on the selected area, so the headers are added, filtered to "OP"
        // documents and selected before the call. The area is closed at the end because the next
        // call adds it again under the same name.
        Cursor& orders = workAreas::add("orders", openHeaders(books->unit("OP")));
        orders.setFilter(Formula("LEFT(DOKLAD, 2) == \"OP\""));
        workAreas::select("orders");
        registry().call(generator, arguments);
        QStringList numbers;
        for (const Record& order : workAreas::get(result).clone().all())
            numbers << order[sypohb::doklad].text();
        workAreas::close("orders");
        return numbers;
    };
    EXPECT_THAT(listed("GENOBJDOD", "DocObjDod"), ElementsAre(ordered.text()));
    // Both runs of GENOBJDOD use the result name DocObjDod, so the first result is removed before
    // the run with the other argument.
    registry().call("RMOBJDOD");
    EXPECT_THAT(listed("GENOBJDOD", "DocObjDod", {true}), ElementsAre(ordered.text(), work.text()))
        << "the levels of work count only when asked for";
    EXPECT_THAT(listed("GENOBJSPL", "DocObjSpl"), ElementsAre(ordered.text(), work.text()));
    EXPECT_THAT(listed("GENOBJFAK", "DocObjFak"), ElementsAre(delivered.text()))
        << "an order delivered and invoiced in full is no longer listed";
    for (const char* remover : {"RMOBJDOD", "RMOBJSPL", "RMOBJFAK"})
        registry().call(remover);
    EXPECT_FALSE(workAreas::find("DocObjFak"));
}

/// Goods of a tariff code whose supplementary unit is the piece, kept in packs of ten pieces of 2 kg, and
/// goods without a tariff code; a partner in Germany, and the customs rate of the euro.
class Intrastat : public StockReports {
protected:
    // Runs after the base constructor, so A1 and A2 already exist and are only updated here. The
    // tariff's cmj and the unit's celkod are both "KS", which ties the unit "ks" to the
    // supplementary unit of the tariff code.
    Intrastat() {
        const Unit stock = books->unit("SK");
        stock.open(skcelk::table)
            .insert(
                {{skcelk::celklas, "73181500"}, {skcelk::popis, "Šrouby a svorníky"}, {skcelk::cmj, "KS"}});
        Cursor units = stock.open(skkusy::table, "mjedn");
        if (units.seek("ks"))
            units.update({{skkusy::celkod, "KS"}});
        Cursor items = stock.open(skcisl::table, "kod");
        // A fatal ASSERT cannot be used in a constructor, so a missing item is only recorded as a
        // failure and the set-up goes on.
        EXPECT_TRUE(items.seek("A1"));
        items.update({{skcisl::mjedn, "bal"},
                      {skcisl::hmotnost, 2},
                      {skcisl::celklas, "73181500"},
                      {skcisl::zemep, "DE"}});
        EXPECT_TRUE(items.seek("A2"));
        items.update({{skcisl::hmotnost, *Decimal::parse("0.5")}, {skcisl::zemep, "CZ"}});
        // A1 is kept in "bal", and one pack is ten "ks"; six packs are therefore reported as 60 in
        // the supplementary unit.
        stock.open(skdjed::table).insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "ks"}, {skdjed::dmnoz, 10}});
        books->unit("UC")
            .open(ucckur::table)
            .insert({{ucckur::mena, "EUR"},
                     {ucckur::datum, Date(2026, 3, 1)},
                     {ucckur::jednotka, 1},
                     {ucckur::stred, 25}});
    }

    // The document's own rate is 24 while the customs rate is 25, so the reported value shows
    // which one was applied. Without a currency the rate is 0. The dic value starts with a blank,
    // and the state must still come out as DE.
    static Head german(const QString& currency = {}) {
        return {.currency = currency,
                .rate = currency.isEmpty() ? Decimal(0) : Decimal(24),
                .fields = {{sypohb::dic, " DE123456789"}}};
    }
};

TEST_F(Intrastat, SumsTheLinesOfEachTariffCodeStateOriginAndDirection) {
    books->on(Date(2026, 3, 10));
    books->write("FV", {{"A1", 5, 40}, {"A1", 1, 8}}, german("EUR"));
    books->write("FP", {{"A2", 4, 100}}, german());

    open("Intrastat", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture(inRunFolder("stock_intrastat.png"));
    EXPECT_THAT(user.column("zobraz", "Zboží (KN)"), ElementsAre("", "73181500"));
    EXPECT_THAT(user.column("zobraz", "Stát"), ElementsAre("DE", "DE"));
    EXPECT_THAT(user.column("zobraz", "Původ"), ElementsAre("CZ", "DE"));
    EXPECT_THAT(user.column("zobraz", "Směr"), ElementsAre("přijetí", "odeslání"));
    EXPECT_THAT(user.column("zobraz", "Popis"), ElementsAre("Matice", "Šrouby a svorníky"));
    // Six packs of 2 kg, sixty pieces; 242 and 9.68 EUR with VAT at the customs rate 25, each line rounded.
    EXPECT_THAT(user.column("zobraz", "Hmotnost kg"), ElementsAre("2", "12"));
    EXPECT_THAT(user.column("zobraz", "Množství v MJ"), ElementsAre("4", "60"));
    // A1: 242 × 25 = 6 050 and 9.68 × 25 = 242, together 6 292. A2: 400 with 21 % VAT is 484. The
    // print also carries their total, 6 776.
    EXPECT_THAT(user.column("zobraz", "Hodnota Kč"), ElementsAre("484", "6 292"));
    user.click("Zavřít");
    const QString text = printed("intrastat.pdf");
    EXPECT_TRUE(text.contains("Intrastat") && text.contains("6 776")) << text.toStdString();
}

TEST_F(Intrastat, RefusesACurrencyWithoutACustomsRate) {
    books->on(Date(2026, 3, 10));
    // Only EUR has a customs rate. The invoice's own rate of 24 does not stand in for the missing
    // one of USD.
    books->write("FV", {{"A1", 5, 40}}, german("USD"));

    open("Intrastat", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    // The first message names the currency and the day of the document. The line is then left out,
    // and as it was the only one, the message about an empty selection follows.
    user.sees("Pro měnu USD není zadán celní kurz").sees("10.03.2026").click("OK");
    user.sees("Zadaným podmínkám neodpovídá žádný záznam.").click("OK");
    EXPECT_EQ(workAreas::get("DocIntrastat").rowCount(), 0);
}

} // namespace
} // namespace tavelorn

/*
 * Writes invoices into the books of a test firm, prints them and compares the printed text with
 * expected lines and with amounts worked out by hand. Whatever the printout depends on, such as
 * the firm, the user, the rate or the module, is changed before printed() is called. The patterns
 * given to hasLine are regular expressions, and one printed line often joins texts that stand side
 * by side, such as the seller's and the buyer's. Tests that put amounts straight into stored rows
 * use a write context with replica set and clear endsBalanced.
 */
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "output/printed_documents.h"

namespace tavelorn {
namespace {

using InvoicePrint = PrintedDocuments;

TEST_F(InvoicePrint, ShowsBothPartiesTheDatesTheItemsAndTheVatByRate) {
    // A1 and MONTAZ are taxed at 21 %, KAVA at 12 %, so the recapitulation must add two items into
    // one rate: 3 × 1 250 + 2 × 800 = 5 350,00.
    const DocumentNumber sold = invoice({{"A1", 3, 1250}, {"KAVA", 4, 389.50_d}, {"MONTAZ", 2, 800}});
    Cursor header = openHeaders(books.unitOf(sold));
    ASSERT_TRUE(header.seek(sold));
    const QString text = printed(sold);

    // The number of the unit and its serial, as the variable symbol gives it by default.
    EXPECT_TRUE(hasLine(text, "Faktura – daňový doklad č. " + sold.text().mid(2))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Tavelorn Zkušební s.r.o. Kavárna U Žluťoučkého koně, s.r.o."));
    // The buyer, whose country is not given, has his numbers right under his town.
    EXPECT_TRUE(hasLine(text, "Česká republika IČO: 25596641"));
    // The two columns meet in one line: the seller's IČO stands beside the buyer's DIČ, because
    // the buyer's column, without a country, runs one row ahead.
    EXPECT_TRUE(hasLine(text, "IČO: 27082440 DIČ: CZ25596641"));
    EXPECT_TRUE(hasLine(text, "DIČ: CZ27082440"));
    // The account of the invoice's bank, not the firm's own, which only a document without a bank names.
    EXPECT_TRUE(hasLine(text, "Datum vystavení 02.03.2026 Bankovní účet 2801234567/2010"));
    EXPECT_TRUE(hasLine(text, "Datum uskutečnění plnění 02.03.2026 Banka Fio banka, a.s."));
    // The due date is read from the stored header, so the expected text follows whatever term of
    // payment the invoice was given.
    EXPECT_TRUE(hasLine(text, "Datum splatnosti " + Value(header[sypohb::spldat]).toDisplay() +
                                  " IBAN CZ65 2010 0000 0028 0123 4567"));
    EXPECT_TRUE(hasLine(text, "Forma úhrady Převodním příkazem SWIFT FIOBCZPPXXX"));
    EXPECT_TRUE(hasLine(text, "Variabilní symbol 2026000117"));
    EXPECT_TRUE(hasLine(
        text, "Zrnková káva Brazílie Santos, balení 1 kg 4,00 ks 389,50 Kč 12 % 1 558,00 186,96 1 744,96"));
    EXPECT_TRUE(hasLine(text, "A1 3,00 ks 1 250,00 Kč 21 % 3 750,00 787,50 4 537,50"));
    EXPECT_TRUE(hasLine(text, "21 % 5 350,00 1 123,50 6 473,50 DPH celkem 1 310,46 Kč"));
    EXPECT_TRUE(hasLine(text, "12 % 1 558,00 186,96 1 744,96"));
    // The stored total must agree with the printed one: 6 473,50 + 1 744,96 = 8 218,46.
    EXPECT_EQ(header[sypohb::devcastka], 8218.46_d);
    EXPECT_TRUE(hasLine(text, "Celkem k úhradě 8 218,46 Kč"));
    EXPECT_TRUE(hasLine(text, "Slovy: osmtisícdvěstěosmnáctkorunčeskýchčtyřicetšesthaléřů"));
    EXPECT_TRUE(hasLine(text, "Vystavil: Správce")) << "the administrator whom the set-up named _SPRAVCE";
    EXPECT_TRUE(hasLine(text, "Tavelorn Zkušební s.r.o. · IČO 27082440 · DIČ CZ27082440 Strana 1 z 1"));
    EXPECT_FALSE(text.contains("Zaokrouhlení"));
}

TEST_F(InvoicePrint, WithoutABankOfItsOwnNamesTheFirmsAccount) {
    // Written with the partner's fields alone and not through invoice(), whose documents carry a
    // bank, so the printout has to fall back on the firm's account.
    const QString text = printed(books.write("FV", {{"A1", 1, 100}}, {.fields = partner()}));
    EXPECT_TRUE(hasLine(text, "Datum vystavení 02.03.2026 Bankovní účet 19-2000145399/0800"))
        << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Datum uskutečnění plnění 02.03.2026 Banka Česká spořitelna, a.s."));
    EXPECT_FALSE(text.contains("IBAN"));
}

TEST_F(InvoicePrint, NamesTheUserWhoWroteItByName) {
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    users.insert(Record(users.record()).set(sylusk::jmeno, "Jana Nováková").set(sylusk::uzjmeno, "novakova"));
    // The session takes the new name before invoice() runs, so the invoice is written under it.
    session().gaktjmeno = "Jana Nováková";
    EXPECT_TRUE(hasLine(printed(invoice({{"A1", 1, 100}})), "Vystavil: Jana Nováková"));
}

TEST_F(InvoicePrint, AFirmWithoutItsNumbersYetLeavesThemOutOfTheFooter) {
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    // With the number 0 and the tax number empty, the footer loses their labels and the dots
    // between them as well, and keeps only the name and the page.
    firms.update({{symain::ico, 0}, {symain::dic, ""}});
    const QString text = printed(invoice({{"A1", 1, 100}}));
    EXPECT_TRUE(hasLine(text, "Tavelorn Zkušební s.r.o. Strana 1 z 1")) << text.toStdString();
    // The footer writes IČO without a colon, so this text cannot be met in the buyer's "IČO:
    // 25596641".
    EXPECT_FALSE(text.contains("IČO 0"));
}

TEST_F(InvoicePrint, NamesTheSellersCountryAndTelephone) {
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    firms.update({{symain::stat, ""}, {symain::telfax, "+420 222 333 444"}});
    const QString text = printed(invoice({{"A1", 1, 100}}));
    EXPECT_TRUE(hasLine(text, "Česká republika IČO: 25596641"))
        << "a Czech firm may leave its country out" << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Tel.: \\+420 222 333 444"));

    firms.update({{symain::stat, "Slovenská republika"}, {symain::telfax, ""}});
    const QString abroad = printed(invoice({{"A1", 1, 100}}));
    EXPECT_TRUE(hasLine(abroad, "Slovenská republika IČO: 25596641"));
    EXPECT_FALSE(abroad.contains("Tel.:"));
}

TEST_F(InvoicePrint, GivesTheFirmsIcoWithItsLeadingZeros) {
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    // The IČO is kept as a number, so its leading zeros exist only in print: 45123 has five digits
    // and gets three zeros to make eight.
    firms.update({{symain::ico, 45123}});
    const QString text = printed(invoice({{"A1", 1, 100}}));
    EXPECT_TRUE(hasLine(text, "IČO: 00045123 DIČ: CZ25596641")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Tavelorn Zkušební s.r.o. · IČO 00045123 · DIČ CZ27082440 Strana 1 z 1"));
}

TEST_F(InvoicePrint, NamesTheDiscountsOfAnItemBeneathIt) {
    Line discounted{"A1", 2, 1000};
    discounted.fields = {{skuchb::sleva, 10}, {skuchb::esleva, 5}};
    const QString text = printed(invoice({discounted, {"KAVA", 1, 389.50_d}}));
    EXPECT_TRUE(hasLine(text, "A1 · sleva 10 % a 5 %")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "KAVA"));
}

TEST_F(InvoicePrint, ShowsTheRoundingLineAmongTheTotalsAndNotAmongTheItems) {
    const DocumentNumber sold = invoice({{"KAVA", 1, 389.50_d}});
    // The rounding line as the window writes it: a text line with the difference, outside VAT.
    Cursor items = books.unitOf(sold).open(skuchb::table, "cislouc");
    ASSERT_TRUE(items.seek(sold));
    // The invoice's only item serves as the pattern for the new line; fields that are not set
    // below keep the coffee's values.
    Record rounding = items.record();
    rounding.set(skuchb::cislouc, sold.itemKey(9)).set(skuchb::typ, "NE").set(skuchb::kod, "ZAOKROUHLENI");
    rounding.set(skuchb::popis, "Zaokrouhlení").set(skuchb::dphkod, "").set(skuchb::mnoz, 1);
    rounding.set(skuchb::dcena, 0.26_d)
        .set(skuchb::cena, 0.26_d)
        .set(skuchb::dcenadph, 0)
        .set(skuchb::cenadph, 0);
    WriteContext asItIs;
    asItIs.replica = true;
    items.insert(rounding, asItIs);
    Cursor header = openHeaders(books.unitOf(sold));
    ASSERT_TRUE(header.seek(sold));
    // The header's total is set by hand to take in the added line: 389,50 + 46,74 + 0,26 = 436,50.
    header.update({{sypohb::devcastka, 436.50_d}}, asItIs);
    endsBalanced = false;

    const QString text = printed(sold);
    EXPECT_TRUE(hasLine(text, "12 % 389,50 46,74 436,24 DPH celkem 46,74 Kč")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Zaokrouhlení 0,26 Kč"));
    EXPECT_TRUE(hasLine(text, "Celkem k úhradě 436,50 Kč"));
    // A single occurrence shows that the rounding is not printed a second time among the items,
    // which the check of its line alone would not reveal.
    EXPECT_EQ(text.count("Zaokrouhlení"), 1);
}

// Rounding the total is no supply: the line that does it, by the unit's rounding work item or as a text
// line, without VAT, stands beside the totals only, never among the items, in their tax base or as a 0 %
// row of the VAT recapitulation.
TEST_F(InvoicePrint, TheRoundingLineStandsOutsideTheItemsTheirTaxBaseAndTheRecapitulation) {
    const struct {
        const char* form;
        Line rounding;
    } cases[] = {{"the unit's work item", {"ZAOKROUHLENI", 1, 0}}, {"a text line", {"ZAOKROUHLENI", 1, 0}}};
    // Both cases start from the same Line and this flag makes the difference: it is false in the
    // first pass and set at its end, so only the second pass turns the row into a text line.
    bool textLine = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const DocumentNumber sold = invoice({{"KAVA", 1, 389.50_d}, c.rounding});
        Cursor items = books.unitOf(sold).open(skuchb::table, "cislouc");
        ASSERT_TRUE(items.seek(books.lines(sold)[1][skuchb::cislouc]));
        Changes rounding{{skuchb::djcena, 0.26_d}, {skuchb::dcena, 0.26_d},  {skuchb::cena, 0.26_d},
                         {skuchb::dcenadph, 0},    {skuchb::cenadph, 0},     {skuchb::dphkod, "N0"}};
        if (textLine)
            rounding.insert(rounding.end(), {{skuchb::typ, "NE"}, {skuchb::popis, "Zaokrouhlení"}});
        WriteContext asItIs;
        asItIs.replica = true;
        items.update(rounding, asItIs);
        textLine = true;
        endsBalanced = false;

        const QString text = printed(sold);
        // The base leaves the 0,26 out; counted as an item it would make 389,76.
        EXPECT_TRUE(hasLine(text, "Sazba Základ DPH Celkem Celkem bez DPH 389,50 Kč")) << text.toStdString();
        EXPECT_TRUE(hasLine(text, "12 % 389,50 46,74 436,24 DPH celkem 46,74 Kč"));
        EXPECT_TRUE(hasLine(text, "Zaokrouhlení 0,26 Kč"));
        EXPECT_EQ(text.count("Zaokrouhlení"), 1);
        // Only a rate at the start of a row counts, so the end of a number such as 20 % would not
        // match.
        EXPECT_FALSE(QRegularExpression("(^|\\n)\\s*0 %").match(text).hasMatch()) << "no 0 % row";
    }
}

// A tax document in another currency gives the VAT of each rate in crowns too, with the rate it used.
// A unit that rounds by its rounding work item writes the difference as an item of one piece at the
// difference's size, its sign in the amount: printed, the price carries the sign.
TEST_F(InvoicePrint, ARoundingItemPrintsThePriceThatMakesItsAmount) {
    const DocumentNumber sold = invoice({{"KAVA", 1, 389.50_d}, {"ZAOKROUHLENI", 1, 0}});
    Cursor items = books.unitOf(sold).open(skuchb::table, "cislouc");
    ASSERT_TRUE(items.seek(books.lines(sold)[1][skuchb::cislouc]));
    WriteContext asItIs;
    asItIs.replica = true;
    items.update({{skuchb::djcena, 0.24_d},
                  {skuchb::dcena, -0.24_d},
                  {skuchb::cena, -0.24_d},
                  {skuchb::dcenadph, 0},
                  {skuchb::cenadph, 0}},
                 asItIs);
    endsBalanced = false;

    // A price typed below zero stays as it was typed.
    books.add(sold, {{"MONTAZ", 1, -50}});

    const QString text = printed(sold);
    // The rounding item itself stands beside the totals, with its sign.
    EXPECT_TRUE(hasLine(text, ".* Zaokrouhlení -0,24 Kč")) << text.toStdString();
    // One piece at -50,00 with 21 % VAT gives -10,50 and -60,50; a price already negative must not
    // have its sign turned over.
    EXPECT_TRUE(
        hasLine(text, "Montáž a zaškolení obsluhy kávovaru 1,00 ks -50,00 Kč 21 % -50,00 -10,50 -60,50"));
}

TEST_F(InvoicePrint, InAForeignCurrencyAlsoGivesTheVatInCrowns) {
    books.addRate("EUR", Date(2026, 3, 2), 25.125_d);
    const QString text = printed(invoice({{"A1", 2, 100}, {"KAVA", 1, 16}}, "EUR"));
    EXPECT_TRUE(hasLine(text, "A1 2,00 ks 100,00 EUR 21 % 200,00 42,00 242,00")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Rekapitulace DPH v EUR"));
    EXPECT_TRUE(hasLine(text, "Sazba Základ DPH Celkem DPH v Kč Celkem bez DPH 216,00 EUR"));
    // The VAT of the rate in crowns is 42,00 × 25,125 = 1 055,25, while the total beside it stays
    // in euros, 42,00 + 1,92 = 43,92.
    EXPECT_TRUE(hasLine(text, "21 % 200,00 42,00 242,00 1 055,25 DPH celkem 43,92 EUR"));
    EXPECT_TRUE(hasLine(text, "12 % 16,00 1,92 17,92 48,24"));
    EXPECT_TRUE(hasLine(text, "Celkem k úhradě 259,92 EUR"));
    // The crown amounts of the rates are summed: 1 055,25 + 48,24 = 1 103,49, the same as 43,92 ×
    // 25,125.
    EXPECT_TRUE(hasLine(text, "DPH celkem 1 103,49 Kč"));
    EXPECT_TRUE(hasLine(text, "Kurz 1 EUR = 25,125 Kč"));
    EXPECT_TRUE(hasLine(text, "Slovy: dvěstěpadesátdevět,devadesátdvě EUR"));
}

TEST_F(InvoicePrint, RunsOverPagesWithItsHeadingsAndPageNumbers) {
    std::vector<Line> lines;
    // Each line's quantity is its number, so the quantities add up to 820 and the base to 82
    // 000,00, with 9 840,00 of VAT at 12 %.
    for (int line = 1; line <= 40; ++line)
        lines.push_back({"KAVA", line, 100});
    // The pages are divided by form feeds; empty parts are skipped so that a feed at the end does
    // not count as a page.
    const QStringList pages = printed(invoice(lines)).split(u'\f', Qt::SkipEmptyParts);

    ASSERT_EQ(pages.size(), 3);
    int items = 0;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QString number = QString("Strana %1 z 3").arg(page + 1);
        EXPECT_TRUE(pages[page].contains(number)) << pages[page].toStdString();
        EXPECT_TRUE(hasLine(pages[page], "Označení dodávky Množství MJ Cena za MJ Sazba Základ DPH Celkem"));
        EXPECT_EQ(pages[page].contains("pokračování"), page > 0);
        EXPECT_EQ(pages[page].contains("Celkem k úhradě"), page == 2);
        // Adding up the items over the pages catches a row lost or printed twice at a page break.
        items += int(pages[page].count("Zrnková káva"));
    }
    EXPECT_EQ(items, 40);
    EXPECT_TRUE(hasLine(pages[2], "12 % 82 000,00 9 840,00 91 840,00 DPH celkem 9 840,00 Kč"))
        << pages[2].toStdString();
}

// The 4 pieces are drawn 2 from each layer: each half prints as a line of its own with half of the item's
// 1 558,00, 186,96 of VAT and 1 744,96, and the totals count the item once.
TEST_F(InvoicePrint, PrintsAnItemOnceForEachLayerItDrewAndSumsItOnce) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    // The receipts come before the sale and make its two layers, 2 pieces at 200 and 3 at 220; the
    // sale of 4 leaves one piece of the second.
    books.write("FP", {{"KAVA", 2, 200}, {"KAVA", 3, 220}});
    const DocumentNumber sold = invoice({{"KAVA", 4, 389.50_d}, {"A1", 1, 1250}});
    // A module that prices its items at stock price prints them with their layers.
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::skcena, true}});
    Cursor layers = books.unitOf(sold).open(skrohb::table, "cislouc");
    // The layers are found by the item's key at the start of theirs; without two of them the
    // counts below would prove nothing.
    ASSERT_EQ(layers.startingWith(books.lines(sold)[0][skuchb::cislouc]).count(), 2);

    const QString text = printed(sold);
    EXPECT_EQ(text.count("Zrnková káva"), 2) << text.toStdString();
    EXPECT_EQ(
        text.count(QRegularExpression(
            "Zrnková káva Brazílie Santos, balení 1 kg\\s+2,00\\s+ks\\s+389,50\\s+Kč\\s+12\\s+%\\s+779,00\\s+"
            "93,48\\s+872,48")),
        2);
    // The base is 1 558,00 + 1 250,00 = 2 808,00; the coffee's whole amount taken for each layer
    // would give 4 366,00.
    EXPECT_TRUE(hasLine(text, "Sazba Základ DPH Celkem Celkem bez DPH 2 808,00 Kč"));
    EXPECT_TRUE(hasLine(text, "12 % 1 558,00 186,96 1 744,96 DPH celkem 449,46 Kč"));
    EXPECT_TRUE(hasLine(text, "Celkem k úhradě 3 257,46 Kč"));
}

} // namespace
} // namespace tavelorn

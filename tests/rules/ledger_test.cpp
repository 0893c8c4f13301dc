/*
 * Checks which ledger lines arise when documents, their rows and stock moves are saved, changed or
 * cancelled, and which sums those lines carry on to open items, partners and asset cards. The
 * tests build their data through the Bookkeeping fixture and read the lines back as short texts:
 * cause, side, account, amount, then the tax base and, in braces, the open item. Lines are found
 * again by their ident after a change, which shows whether they were rewritten or replaced. Saves
 * depend on the shared flags, so a test that alters them has to set them back before a step that
 * needs the usual behaviour.
 */
#include "bookkeeping.h"
#include "handles/obprtn.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "handles/ucmevi.h"
#include "handles/vkcisl.h"
#include "support/invariants.h"

#include <QHash>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Ledger : public Bookkeeping {
protected:
    // A row of one piece, typed VK, which in these tests posts no stock lines of cause C. With the
    // usual tax, net 100 gives 121 on 311, 21 on 343 and 100 on 604. The key returned is the one
    // that change() and cancel() expect for skuchb.
    QString work(const DocumentNumber& invoice, Decimal net, Changes changes = {}) {
        changes.insert(changes.begin(), {skuchb::typ, "VK"});
        return item(invoice, 1, net, changes);
    }
    // The index is sought by document, cause and account in that order. These do not tell apart
    // two lines split by project, such as two on 604 under cause B, so ask for an account that
    // occurs once under its cause.
    Record lineOn(const DocumentNumber& document, const QString& cause, const QString& account) const {
        Cursor ledger = open(uckohb::table, "doklad");
        ledger.seek(document, cause, account);
        return ledger.record();
    }
};

TEST_F(Ledger, LinesAreGroupedAndRewrittenInPlace) {
    const DocumentNumber invoice = document("FV", {{sypohb::mena, "EUR"}});
    work(invoice, 100, {{skuchb::dcena, 4.84_d}, {skuchb::dcenadph, 0.84_d}});
    const QString vatLine = lineOn(invoice, "B", "343")[uckohb::ident];
    // Values set by hand on the tax line. They must still be there after later saves have summed
    // the line anew, which proves that the line is updated under the same ident and not deleted
    // and written again.
    change(uckohb::table, vatLine, {{uckohb::saldo, document("UD")}, {uckohb::odkazd, today}});

    // The project differs from the first row's, so 604 splits into 100 and 200. The tax line does
    // not split: 21 + 42 = 63 on base 100 + 200. The receivable is 121 + 242 = 363, and in EUR
    // 4.84 + 9.68 = 14.52.
    const QString second =
        work(invoice, 200, {{skuchb::projekt, "P"}, {skuchb::dcena, 9.68_d}, {skuchb::dcenadph, 1.68_d}});
    EXPECT_THAT(lines(invoice), ElementsAre("A Dr 311 363 {FV}", "B Cr 343 63 base 300 {UD}", "B Cr 604 100",
                                            "B Cr 604 200"));
    EXPECT_EQ(row(uckohb::table, vatLine)[uckohb::odkazd], today);
    EXPECT_EQ(figures(lineOn(invoice, "A", "311"), {uckohb::dcastka, uckohb::scastka}), "14.52 14.52");
    EXPECT_EQ(lineOn(invoice, "A", "311")[uckohb::smena], "EUR");
    EXPECT_EQ(header(invoice)[sypohb::devnevyrov], 0);

    // Without its project the second row joins the first on 604. Its gross 242 now carries no tax,
    // so 604 gets 100 + 242 = 342 and 343 falls back to 21 on base 100, while the receivable stays
    // at 363.
    change(skuchb::table, second, {{skuchb::projekt, {}}, {skuchb::dphkod, "N0"}, {skuchb::cenadph, 0}});
    // The account and the centre reach the existing lines, but the amount of 1 does not: the
    // receivable is still summed from the rows.
    change(sypohb::table, invoice.text(),
           {{sypohb::ucetno, "315"}, {sypohb::stredisko, "S1"}, {sypohb::castka, 1}});
    EXPECT_THAT(lines(invoice),
                ElementsAre("A Dr 315 363 {FV}", "B Cr 343 21 base 100 {UD}", "B Cr 604 342"));
    EXPECT_EQ(row(uckohb::table, vatLine)[uckohb::stredisko], "S1");
}

TEST_F(Ledger, AChangedDocumentAccountMovesTheStockLine) {
    buy(2, 200);
    const QString sold = sell(2, 500);
    // The account is changed on the invoice row, yet what moves is the cost of the issued stock:
    // the 200 paid for the two pieces leaves 504 entirely, with no remainder on the old account.
    change(skuchb::table, sold, {{skuchb::ucetuct, "542"}});
    EXPECT_EQ(balance("504"), 0);
    EXPECT_EQ(balance("542"), 200);
}

TEST_F(Ledger, ReverseChargeAndReversedWork) {
    const DocumentNumber received = document("FP");
    // The row itself is untaxed, and T21T21 in its saldo field adds a pair of G lines: 1000 at 21
    // % is 210, once on each side of 343, so the tax cancels out and the 1000 owed is unchanged.
    work(received, 0,
         {{skuchb::cena, 1000}, {skuchb::dphkod, "N0"}, {skuchb::saldo, DocumentNumber("T21T21")}});
    EXPECT_THAT(lines(received), ElementsAre("A Cr 321 1000 {FP}", "B Dr 131 1000", "G Cr 343 210 base 1000",
                                             "G Dr 343 210 base 1000"));

    open(vkcisl::table).insert({{vkcisl::kod, "A1"}, {vkcisl::ucdobr, true}});
    const DocumentNumber issued = document("FV");
    // The reversed side keeps the account's balance by turning the sign as well: debit -100
    // instead of credit 100. The tax line stays on the credit side.
    work(issued, 100, {{skuchb::ucstr, true}});
    EXPECT_THAT(lines(issued), ElementsAre("A Dr 311 121 {FV}", "B Cr 343 21 base 100", "B Dr 604 -100"));
}

TEST_F(Ledger, ALineCorrectedByAnExchangeDifferenceIsSummedAnewAndTakesItAlongWhenCancelled) {
    const DocumentNumber advance = document("ZP"), invoice = document("FV");
    // A negative row draws on the advance: it posts -100 to 324, tied to the advance as its open
    // item.
    const QString drawing = work(invoice, -100, {{skuchb::ucettrz, "324"}, {skuchb::saldo, advance}});
    const QString paying = lineOn(invoice, "B", "324")[uckohb::ident];
    const QString difference = post(invoice, "D", "563", true, 5);
    // Puts the line into the state an exchange difference leaves behind: the amount is corrected
    // from -100 to -95 and odkazc names the line holding the other 5.
    change(uckohb::table, paying, {{uckohb::odkazc, difference}, {uckohb::castka, -95}});

    // Saving the header must keep the corrected -95. Saving the row, even with no changes, sums
    // the line anew to -100 but leaves the link to the difference in place; the cancelling below
    // relies on that link.
    change(sypohb::table, invoice.text(), {{sypohb::projekt, "P"}});
    EXPECT_EQ(row(uckohb::table, paying)[uckohb::castka], -95);
    change(skuchb::table, drawing, {});
    EXPECT_EQ(row(uckohb::table, paying)[uckohb::castka], -100);
    EXPECT_EQ(row(uckohb::table, paying)[uckohb::odkazc], difference);
    EXPECT_EQ(header(advance)[sypohb::pouzit], 100);

    // Both the 324 line and the linked 563 line must go. The receivable stays as a line of 0, and
    // the advance gets back the 100 drawn from it.
    cancel(skuchb::table, drawing);
    EXPECT_THAT(lines(invoice), ElementsAre("A Dr 311 0 {FV}"));
    EXPECT_EQ(header(advance)[sypohb::pouzit], 0);
}

TEST_F(Ledger, ADocumentSavedWithoutPostingIsPostedWhenItGetsItsDate) {
    buy(2, 200);
    // With online posting off and no posting date, neither the invoice nor the delivery leaves
    // ledger lines behind, although the goods are already out of stock.
    flags.g_uconline = false;
    const DocumentNumber invoice = document("FV", {{sypohb::phdat, {}}});
    const QString sold = item(invoice, 2, 500);
    deliver(sold, 2);
    EXPECT_THAT(lines(invoice), IsEmpty());

    // The flag has to be on before the date is filled in, since that save is what posts. It
    // catches up on everything at once: 500 + 105 tax = 605, and the cost of 200 for the delivered
    // goods.
    flags.g_uconline = true;
    change(sypohb::table, invoice.text(), {{sypohb::phdat, today}});
    EXPECT_THAT(lines(invoice), ElementsAre("A Dr 311 605 {FV}", "B Cr 343 105 base 500", "B Cr 604 500",
                                            "C Cr 139 200 {FV}", "C Dr 504 200"));

    // The note was never posted, so there is no line to take the difference from.
    const QString issued = deliveryOf(sold);
    // One of the two pieces remains on the note, so it must be posted in full for the new
    // quantity, 200 / 2 = 100, and not as a difference of -100.
    change(skzbhb::table, issued, {{skzbhb::mnoz, 1}});
    EXPECT_THAT(linesOf(issued), ElementsAre("C Cr 132 100", "C Dr 139 100 {FV}"));
}

// On a ZP with a total of zero or more, credit counts as paid and debit as used, and a negative
// amount changes over to the other sum with its sign turned: credit -30 is 30 used. With a
// negative total, credit -500 stays paid as -500. Module and cause matter too: W on a ZP and E on
// an UP move neither sum.
TEST_F(Ledger, PaidAndUsedDependOnSideAndSign) {
    struct Case {
        QString module;
        Decimal total;
        QString cause;
        bool debit;
        Decimal amount;
        // The expected uhraz and pouzit, in the form figures() joins them, with a space between.
        QString paidAndUsed;
    };
    for (const Case& given : std::vector<Case>{{"ZP", 1000, "Z", false, 400, "400 0"},
                                               {"ZP", 1000, "Z", true, 200, "0 200"},
                                               {"ZP", -500, "Z", false, -500, "-500 0"},
                                               {"ZP", 0, "Z", false, -30, "0 30"},
                                               {"ZP", 0, "Z", true, -30, "30 0"},
                                               {"ZP", 1000, "W", false, 400, "0 0"},
                                               {"RP", 0, "C", true, -70, "-70 0"},
                                               {"UP", 1000, "E", false, 400, "0 0"}}) {
        const DocumentNumber openItem = document(given.module, {{sypohb::devcastka, given.total}});
        post(document("UD"), given.cause, "324", given.debit, given.amount, openItem);
        EXPECT_EQ(figures(header(openItem), {sypohb::uhraz, sypohb::pouzit}), given.paidAndUsed);
        EXPECT_EQ(figures(header(openItem), {sypohb::devuhraz, sypohb::devpouzit}), given.paidAndUsed);
    }
}

/// Lines given an open item all at once move its paid sums as they would one by one, by a single write of its
/// header; a table whose rules check each row, as the headers' do, is still checked row by row.
TEST_F(Ledger, ASetOfLinesMovesTheSumsOfTheirOpenItemOnce) {
    const DocumentNumber payment = document("UD");
    std::vector<RecordNumber> numbers;
    Cursor ledger = open(uckohb::table, "ident");
    for (const auto& [debit, amount] : {std::pair{false, 400}, {true, 150}, {false, 50}}) {
        ledger.seek(post(payment, "Z", "324", debit, amount));
        numbers.push_back(ledger.recordNumber());
    }
    // Leaves out the debit of 150, so the two remaining lines should pay 400 + 50 = 450 and use
    // nothing.
    const auto credit = [](const Record& line) { return !line[uckohb::ucstr]; };
    const DocumentNumber byRows = document("ZP", {{sypohb::devcastka, 1000}});
    const DocumentNumber bySet = document("ZP", {{sypohb::devcastka, 1000}});
    for (const RecordNumber number : numbers) {
        ledger.goTo(number);
        if (credit(ledger.record()))
            ledger.update({{uckohb::saldo, byRows}}, flags);
    }
    const QString paid = figures(header(byRows), {sypohb::uhraz, sypohb::pouzit});
    EXPECT_EQ(paid, "450 0");
    // Releases the lines from the first open item before the second takes them. This also shows
    // that a set can take sums away, not just add them.
    ledger.updateRows(numbers, {{uckohb::saldo, DocumentNumber()}}, credit, flags);
    EXPECT_EQ(figures(header(byRows), {sypohb::uhraz, sypohb::pouzit}), "0 0");

    int headerWrites = 0;
    // The hook serves as a counter here: it is told the table of each write and lets it pass. It
    // must be removed again after the call, since it refers to a local variable.
    setWriteFault([&](const QString& table) { headerWrites += table.startsWith("SYPOHB"); });
    const std::vector<Record> marked = ledger.updateRows(numbers, {{uckohb::saldo, bySet}}, credit, flags);
    setWriteFault({});
    EXPECT_EQ(marked.size(), 2u);
    EXPECT_EQ(headerWrites, 1);
    EXPECT_EQ(figures(header(bySet), {sypohb::uhraz, sypohb::pouzit}), paid);

    Cursor headers = open(sypohb::table, "doklad");
    headers.seek(bySet);
    // Header rows go through their own rules even in a set: the hand-written mdcastka ends up at 0
    // while the text is kept.
    headers.updateRows(
        std::vector{headers.recordNumber()}, {{sypohb::mdcastka, 99}, {sypohb::popis, "ručně"}},
        [](const Record&) { return true; }, flags);
    EXPECT_EQ(header(bySet)[sypohb::mdcastka], 0);
    EXPECT_EQ(header(bySet)[sypohb::popis], "ručně");
}

/// The sums of a set are gathered by open item before they reach its header, which must come to exactly what
/// the lines give one by one: on an open item of no total, where each line's sign decides between paid and
/// used, and on one of a positive total, from lines of both sides and signs, with a cancelled line among
/// them.
TEST_F(Ledger, ASetOfLinesPaysItsOpenItemsAsTheSameLinesOneByOne) {
    const DocumentNumber payment = document("UD");
    Cursor ledger = open(uckohb::table, "ident");
    std::vector<RecordNumber> numbers;
    QHash<QString, int> itemOf; // by IDENT: which of the two open items the line pays
    const std::vector<std::pair<bool, int>> lines{{false, 400}, {true, 150}, {false, -30}, {true, -20},
                                                  {false, 50},  {true, 70},  {true, 35},   {false, 10}};
    for (const auto& [debit, amount] : lines) {
        // The foreign amount is twice the home amount, so mixing up the two pairs of sums would
        // show in the result.
        const QString ident = post(payment, "Z", "324", debit, amount, {}, {{uckohb::scastka, 2 * amount}});
        ledger.seek(ident);
        numbers.push_back(ledger.recordNumber());
        // The size is read before the insert, so the lines alternate: the first pays item 0, the
        // second item 1, and so on.
        itemOf.insert(ident, int(itemOf.size() % 2));
    }
    // The cursor still stands on the last line, the credit of 10 meant for item 1. If it were
    // counted, that item would show 30 paid instead of 20.
    cancel(uckohb::table, ledger[uckohb::ident]);
    const auto openItems = [&] {
        return std::array{document("ZP", {{sypohb::devcastka, 0}}),
                          document("ZP", {{sypohb::devcastka, 1000}})};
    };
    const auto paidSums = [&](const DocumentNumber& openItem) {
        return figures(header(openItem),
                       {sypohb::uhraz, sypohb::pouzit, sypohb::devuhraz, sypohb::devpouzit});
    };

    const auto byRows = openItems();
    for (const RecordNumber number : numbers) {
        ledger.goTo(number);
        ledger.update({{uckohb::saldo, byRows[itemOf.value(ledger[uckohb::ident])]}}, flags);
    }
    const std::array paidByRows{paidSums(byRows[0]), paidSums(byRows[1])};
    // Item 0 gets credits 400 and 50 as paid, and credit -30 and debit 35 as used: 450 and 65.
    // Item 1 gets debits 150 and 70 as used and debit -20 as paid: 220 and 20.
    EXPECT_EQ(paidByRows[0], "450 65 900 130");
    EXPECT_EQ(paidByRows[1], "20 220 40 440");

    const auto bySet = openItems();
    // The lines still belong to the first pair of open items, so a single call has to take their
    // sums from two headers and add them to two others.
    const auto paying = [&](Record& line) {
        line.set(uckohb::saldo, bySet[itemOf.value(line[uckohb::ident])]);
        return true;
    };
    EXPECT_EQ(ledger.updateRows(numbers, paying, flags).size(), numbers.size());
    for (std::size_t item = 0; item < bySet.size(); ++item) {
        EXPECT_EQ(paidSums(bySet[item]), paidByRows[item]) << "open item " << item;
        EXPECT_EQ(paidSums(byRows[item]), "0 0 0 0") << "open item " << item;
    }

    const auto unpaying = [](Record& line) {
        line.set(uckohb::saldo, DocumentNumber());
        return true;
    };
    ledger.updateRows(numbers, unpaying, flags);
    for (const DocumentNumber& openItem : bySet)
        EXPECT_EQ(paidSums(openItem), "0 0 0 0");
}

TEST_F(Ledger, ThePartnerFollowsItsInvoicesAndTheirPayments) {
    Cursor partner = open(obprtn::table);
    partner.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}});
    // Reads the stored row afresh on each call, since the sums are changed by saves of other
    // tables and not through this cursor.
    const auto balances = [&] {
        return figures(partner.record(),
                       {obprtn::opohled, obprtn::oplneni, obprtn::opucerp, obprtn::dpohled});
    };
    const Changes ofAlfa{{sypohb::prno, "01"}, {sypohb::prkod, "ALFA"}};
    const DocumentNumber invoice = document("FV", ofAlfa);
    const QString sold = work(invoice, 1000);
    work(document("FP", ofAlfa), 100);
    const QString payment = post(document("BA"), "Z", "311", false, 500, invoice);
    EXPECT_EQ(balances(), "1210 500 0 121");

    // The invoice turns from 1210 to -1210, and the 500 received no longer counts as its payment:
    // it moves from the second sum to the third as -500. The supplier's 121 is untouched
    // throughout.
    change(skuchb::table, sold, amounts(1, -1000));
    EXPECT_EQ(balances(), "-1210 0 -500 121");
    cancel(uckohb::table, payment);
    // Changing the code alone is enough to take the invoice away from the partner, although prno
    // still matches.
    change(sypohb::table, invoice.text(), {{sypohb::prkod, "BETA"}});
    EXPECT_EQ(balances(), "0 0 0 121");
}

TEST_F(Ledger, AnAssetCardSumsItsLines) {
    const DocumentNumber card = document("MA"), opening("UD", "01", 0), movements = document("UD");
    // Service mode lets the document be stored under the chosen number 0. Lines on that document
    // count as the card's opening amounts, apart from the year's movements; the flags are reset
    // before they are posted.
    flags.servisni_stav = true;
    document("UD", {{sypohb::doklad, opening}});
    flags = {};
    post(opening, "1", "022", true, 1000, card);
    post(opening, "2", "082", false, 300, card);
    post(movements, "1", "022", true, 200, card);
    post(movements, "2", "082", false, 50, card);
    const QString expense = post(movements, "3", "551", true, 50, card);
    const QString disposal = post(movements, "1", "022", false, 400, card);
    // The link to the disposal puts these 120 with the depreciation written off. Depreciation is
    // held as negative amounts on the card, hence -300, -50 and -120.
    post(movements, "2", "082", true, 120, card, {{uckohb::odkazc, disposal}});
    EXPECT_EQ(figures(row(ucmevi::table, card.text()),
                      {ucmevi::ucporpoc, ucmevi::ucporobr, ucmevi::ucporvyr, ucmevi::ucoprpoc,
                       ucmevi::ucoprobr, ucmevi::ucoprvyr, ucmevi::ucodp}),
              "1000 200 400 -300 -50 -120 50");
    cancel(uckohb::table, expense);
    EXPECT_EQ(row(ucmevi::table, card.text())[ucmevi::ucodp], 0);
    EXPECT_THAT(brokenInvariants(firm.unit("UC")), testing::IsEmpty());
}

TEST_F(Ledger, ATravelOrderTotalsItsItemsInItsOwnCurrency) {
    const DocumentNumber trip = document("CP", {{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25}});
    Cursor items = open(uccppl::table);
    // The items are not told their document in the row itself; the context supplies it, and the
    // insert numbers them, so the second gets itemKey(2).
    const WriteContext context(firm.unit("CP"), trip);
    items.insert(
        {{uccppl::mena, "EUR"}, {uccppl::dcena, 10}, {uccppl::cena, 250}, {uccppl::protiucet, "512"}},
        context);
    items.insert({{uccppl::mena, "Kč"},
                  {uccppl::dcena, 605},
                  {uccppl::cena, 605},
                  {uccppl::dcenadph, 105},
                  {uccppl::cenadph, 105},
                  {uccppl::dphkod, "T21"},
                  {uccppl::protiucet, "512"}},
                 context);
    const auto totals = [&] {
        return figures(row(uccpri::table, trip.text()),
                       {sypohb::devcastka, sypohb::castka, sypohb::devnevyrov});
    };
    EXPECT_EQ(items[uccppl::cislouc], trip.itemKey(2));
    // At a rate of 25 the 605 Kč is 24.2 EUR, and with the 10 EUR item that makes 34.2. At home it
    // is 250 + 605 = 855, of which 105 is tax and 250 + 500 = 750 goes to 512.
    EXPECT_EQ(totals(), "34.2 855 0");
    EXPECT_THAT(lines(trip), ElementsAre("A Cr 333 855 {CP}", "B Dr 343 105 base 500", "B Dr 512 750"));

    // A new rate converts the Kč item again, 605 / 20 = 30.25, plus 10 = 40.25. The home total
    // keeps the amounts stored in the items.
    change(uccpri::table, trip.text(), {{sypohb::kurzmn, 20}});
    EXPECT_EQ(totals(), "40.25 855 0");
}

} // namespace
} // namespace tavelorn

// The account of a bank, cash or invoice header and the one main line of reason "A" that agrees with it.
#include "consistency/held_elsewhere.h"
#include "consistency/planted_rows.h"
#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// An invoice of 1000 and VAT for work, paid through the bank.
class MainPostingLine : public PlantedRows {
protected:
    // The invoice comes first because the payment is made against it. The tests start from these
    // two documents and keep only their numbers, reading the rows afresh when they need them.
    MainPostingLine() {
        books.addWork("W");
        invoice = books.write("FV", {{"W", 1, 1000}});
        payment = books.pay(invoice);
    }
    // Reads the account from the unit's row, always of unit "01": account("BA") looks up {"BA",
    // "01"}. A test that changes the unit's account therefore gets the new one.
    QString account(const QString& module) const {
        return row(syjedn::table, "jednno", {module, "01"}).record()[syjedn::ucetno];
    }
    Cursor header(const DocumentNumber& document) const { return row(sypohb::table, "doklad", {document}); }
    /// The document's live lines of a reason, in the order of their keys.
    std::vector<Record> lines(const DocumentNumber& document, const QString& pricina = "A") const {
        std::vector<Record> found;
        // Goes through the table by the index "doklad", which gives the order that tests taking
        // line [0] rely on. A cancelled line drops out by its flag, and also by its number, which
        // cancelling turns into the lowered form.
        for (const Record& line : books.unit("SK").open(uckohb::table, "doklad").all()) {
            if (line[uckohb::doklad] == document && line[uckohb::pricina] == pricina &&
                !line[uckohb::zruseno])
                found.push_back(line);
        }
        return found;
    }
    Cursor mainLine(const DocumentNumber& document) const {
        // The account in the key is the one the header names at this moment. Once a test has
        // planted another account in the header, this looks there and no longer finds the original
        // line, so such tests take their copy first or seek by the unit's account.
        return row(uckohb::table, "doklad", {document, "A", header(document).record()[sypohb::ucetno]});
    }
    /// A second line like this one, with changes.
    void plantCopy(Cursor line, const Changes& changes) const {
        Record copy(line.record());
        // The copy needs an ident of its own. With 7 rows in the table it becomes "X7", and a
        // second copy "X8", because the first has raised the count. The changes are set last, so
        // they win over the copied values.
        copy.set(uckohb::ident, "X" + QString::number(line.rowCount())).set(changes);
        line.insert(copy, damage);
    }
    static QStringList body(const TestResult& result) {
        QStringList all = result.report.split("\r\n");
        // Returns what follows the 47 hyphens, that is the findings alone. If no such line is
        // found, indexOf gives -1 and the whole report comes back, so the comparison shows it.
        return all.mid(all.indexOf(QString(47, '-')) + 1);
    }
    QString difference(const DocumentNumber& document, const Record& line, const QString& sides) const {
        // The header's figures stand left of "!=", the line's right; the amounts in the document's
        // currency come before those in home currency. The header is read now, the line is as the
        // caller took it, so the text has to be built while both still hold what the run will
        // meet.
        const Record head = header(document).record();
        const auto figure = [](Decimal value) { return n12(value.toString(2).replace('.', ',')); };
        return document.text() + " | " + figure(head[sypohb::devcastka]) +
               "!=" + figure(line[uckohb::dcastka]) + " | " + figure(head[sypohb::castka]) +
               "!=" + figure(line[uckohb::castka]) + " | " + sides;
    }

    DocumentNumber invoice, payment;
};

TEST_F(MainPostingLine, TheBooksOfTheFirmHoldTheirMainLines) {
    // What the other tests build on: both units have an account, and each document has exactly one
    // main line. The repair is on, yet there is nothing to find.
    ASSERT_FALSE(account("BA").isEmpty());
    ASSERT_FALSE(account("FV").isEmpty());
    ASSERT_THAT(lines(payment), SizeIs(1));
    ASSERT_THAT(lines(invoice), SizeIs(1));
    EXPECT_THAT(run(TESTHLKZ, {.repair = true}).findings, IsEmpty());
}

TEST_F(MainPostingLine, ABankHeaderWithoutItsAccountMissesItsMainLineUntilTheAccountIsRepaired) {
    // Only the header loses its account; the main line stays on the account of the unit.
    plant(header(payment), {{sypohb::ucetno, ""}});
    // Both accounts in the width of their field.
    const QString wrong = payment.text() + " chybně naplněno číslo účtu " + QString(10, ' ') + " | " +
                          account("BA").leftJustified(10);
    // Without the account no main line is on it, and the one on the unit's account is one too many.
    EXPECT_THAT(body(run(TESTHLKZ)),
                ElementsAre(wrong, payment.text() + " | nenalezen hlavní kontační zápis",
                            payment.text() + " nalezen nadbytečný hlavní kontační zápis"));
    // Without the repair the header is left as it was planted.
    EXPECT_EQ(header(payment).record()[sypohb::ucetno], "");

    // The header is repaired before its lines are looked at, so the main line on the unit's
    // account is found again and the two findings that followed from the empty account do not
    // arise.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})), ElementsAre(wrong + "@@"));
    EXPECT_EQ(header(payment).record()[sypohb::ucetno], account("BA"));
    EXPECT_THAT(lines(payment), SizeIs(1));
}

TEST_F(MainPostingLine, ABankMainLineIsCorrectedFromItsHeaderAndTheOtherMainLinesCancelled) {
    // Taken before the damage, as the measure for the mended line.
    const Record sound = mainLine(payment).record();
    // The open item's amount and currency are damaged too. They have no place in the text of the
    // finding, but the repair must clear them.
    plant(mainLine(payment), {{uckohb::castka, sound[uckohb::castka] + 1},
                              {uckohb::ucstr, !sound[uckohb::ucstr]},
                              {uckohb::scastka, 7},
                              {uckohb::smena, "EUR"}});
    // One main line on an account before the bank's in the order of the keys, one after it.
    plantCopy(mainLine(payment), {{uckohb::ucetno, "000"}});
    plantCopy(mainLine(payment), {{uckohb::ucetno, "999"}});
    // The header's side stands first, and true is written MD. If both were on MD, the turned line
    // now gives "MD!=DAL".
    const QString side = sound[uckohb::ucstr] ? "MD!=DAL" : "DAL!=MD";
    const QString superfluous = payment.text() + " nalezen nadbytečný hlavní kontační zápis";

    // Built before the repair, which will overwrite the figures of the line that are quoted here.
    const QString changed = difference(payment, mainLine(payment).record(), side);
    EXPECT_THAT(body(run(TESTHLKZ)), ElementsAre(changed, superfluous, superfluous));
    // The run without repair has told three findings and cancelled nothing.
    EXPECT_THAT(lines(payment), SizeIs(3));

    // Forward the mark is "@@", backward "@".
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})),
                ElementsAre(changed + "@@", superfluous + "@@", superfluous + "@"));
    // Amounts, side and currency come back from the header. A bank's main line carries no open
    // item, so its open item amount ends at 0 and its currency empty.
    const Record mended = mainLine(payment).record();
    EXPECT_EQ(mended[uckohb::castka], sound[uckohb::castka]);
    EXPECT_EQ(mended[uckohb::dcastka], sound[uckohb::dcastka]);
    EXPECT_EQ(mended[uckohb::ucstr], sound[uckohb::ucstr]);
    EXPECT_EQ(mended[uckohb::dmena], header(payment).record()[sypohb::mena]);
    EXPECT_EQ(mended[uckohb::scastka], 0_d);
    EXPECT_EQ(mended[uckohb::smena], "");
    ASSERT_THAT(lines(payment), SizeIs(1));

    int cancelled = 0;
    // Cancelling does not delete: the lines stay in the table, flagged, dated and under the
    // lowered number of the document, so they have to be sought by that number and not through
    // lines().
    for (const Record& line : books.unit("SK").open(uckohb::table, "doklad").all()) {
        if (line[uckohb::doklad] == payment.lowered()) {
            ++cancelled;
            EXPECT_TRUE(line[uckohb::zruseno]);
            // The mark left by the cancelling is TESTKOHB, although the routine that ran is
            // TESTHLKZ.
            EXPECT_EQ(line[uckohb::opravil], "TESTKOHB");
            EXPECT_EQ(line[uckohb::datopra].date(), Date(2026, 3, 16));
            EXPECT_NE(line[uckohb::ucetno], account("BA"));
        }
    }
    EXPECT_EQ(cancelled, 2);
    // A second run has nothing left to tell, so the repair has reached a state that the test
    // itself accepts.
    EXPECT_THAT(run(TESTHLKZ).findings, IsEmpty());
}

TEST_F(MainPostingLine, ABankDocumentWithACarryOverLineHasThatLineCorrectedInstead) {
    const Record sound = mainLine(payment).record();
    // Changing the reason turns the only main line into a carry-over line, so the document has no
    // line "A" left.
    plant(mainLine(payment), {{uckohb::pricina, "U"}, {uckohb::castka, 1}});
    // Sought with the reason "U", because mainLine() looks only for "A".
    Cursor carried = row(uckohb::table, "doklad", {payment, "U", account("BA")});
    // The side was not touched, so both halves name the same one; only the amount differs.
    const QString side = sound[uckohb::ucstr] ? "MD!=MD" : "DAL!=DAL";

    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})),
                ElementsAre(difference(payment, carried.record(), side) + "@@"));
    // The line "U" takes the place of the main line: no line "A" is reported missing, and none is
    // added.
    EXPECT_THAT(lines(payment), IsEmpty());
    ASSERT_THAT(lines(payment, "U"), SizeIs(1));
    EXPECT_EQ(lines(payment, "U")[0][uckohb::castka], sound[uckohb::castka]);
    endsBalanced = false; // a carry-over line stands where the main line was
}

TEST_F(MainPostingLine, AMissingBankMainLineIsAddedWithoutAnOpenItem) {
    const Record sound = mainLine(payment).record();
    // Removed outright, not cancelled, so the document is left without any trace of its main line.
    mainLine(payment).remove(damage);
    const QString missing = payment.text() + " | nenalezen hlavní kontační zápis";
    EXPECT_THAT(body(run(TESTHLKZ)), ElementsAre(missing));
    // Without the repair the missing line is told but not added.
    EXPECT_THAT(lines(payment), IsEmpty());

    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})), ElementsAre(missing + "@@"));
    ASSERT_THAT(lines(payment), SizeIs(1));
    const Record added = lines(payment)[0];
    const Record head = header(payment).record();
    EXPECT_EQ(added[uckohb::ucetno], account("BA"));
    // Side, amounts, currency and date are taken from the header; the date is the header's phdat.
    EXPECT_EQ(added[uckohb::ucstr], head[sypohb::ucstr]);
    EXPECT_EQ(added[uckohb::castka], head[sypohb::castka]);
    EXPECT_EQ(added[uckohb::dcastka], head[sypohb::devcastka]);
    EXPECT_EQ(added[uckohb::dmena], head[sypohb::mena]);
    EXPECT_EQ(added[uckohb::datum], head[sypohb::phdat]);
    // A bank's main line opens no item: the document number in saldo is empty, and so are the
    // currency and amount that go with it.
    EXPECT_EQ(added[uckohb::saldo], DocumentNumber());
    EXPECT_EQ(added[uckohb::smena], "");
    EXPECT_EQ(added[uckohb::scastka], 0_d);
    EXPECT_EQ(added[uckohb::zadaval], "TESTHLKZ");
    EXPECT_EQ(added[uckohb::prkod], head[sypohb::prkod]);
    // The unit, the year of the unit's last date and a six-digit record number.
    const Date last = row(syjedn::table, "jednno", {"BA", "01"}).record()[syjedn::hdat];
    // A last date in 2026 gives "0126" and six digits. The padding matters for years such as 2005,
    // which must give "05" and not "5".
    EXPECT_TRUE(
        QRegularExpression("^01" + QString::number(last.year() % 100).rightJustified(2, '0') + "\\d{6}$")
            .match(added[uckohb::ident])
            .hasMatch())
        << added[uckohb::ident].toStdString();
    // The added line has the amount of the one that was removed.
    EXPECT_EQ(sound[uckohb::castka], added[uckohb::castka]);
    EXPECT_THAT(run(TESTHLKZ).findings, IsEmpty());
}

TEST_F(MainPostingLine, ABankMainLineOnAnotherAccountIsToldOnceAndLeft) {
    // The line stays live with reason "A" but no longer stands on the header's account, so it
    // counts both as the missing main line and as one too many.
    plant(mainLine(payment), {{uckohb::ucetno, "999"}});
    const QString missing = payment.text() + " | nenalezen hlavní kontační zápis";
    // Only the added line carries the mark "@@". The finding on the line on 999 has none, which
    // tells that it was not cancelled.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})),
                ElementsAre(missing + "@@", payment.text() + " nalezen nadbytečný hlavní kontační zápis"));
    // The added line and the one on 999.
    EXPECT_THAT(lines(payment), SizeIs(2));
    endsBalanced = false; // the line on 999 stays
}

TEST_F(MainPostingLine, AnInvoiceOnTheWrongSideHasItsHeaderTurnedBeforeItsLineIsCompared) {
    const bool debit = header(invoice).record()[sypohb::ucstr];
    // The unit says on which side its documents stand: 1 is debit, 0 credit. The header has to
    // agree with it before the test turns it.
    ASSERT_EQ(row(syjedn::table, "jednno", {"FV", "01"}).record()[syjedn::stavstr], debit ? 1 : 0);
    plant(header(invoice), {{sypohb::ucstr, !debit}});
    // The finding speaks of the account even when only the side is wrong, so the same account
    // stands on both sides of the bar.
    const QString wrong = invoice.text() + " chybně naplněno číslo účtu " + account("FV").leftJustified(10) +
                          " | " + account("FV").leftJustified(10);
    // Read after the header was turned: for a debit invoice the header now says DAL and its line
    // still MD.
    const QString turned = difference(invoice, mainLine(invoice).record(), debit ? "DAL!=MD" : "MD!=DAL");

    // Without the repair the header keeps its wrong side, and the comparison with the line finds
    // the same fault a second time.
    EXPECT_THAT(body(run(TESTHLKZ, {.scope = {"FV"}})), ElementsAre(wrong, turned));
    // Turning the header first makes it agree with its line again, so the second finding
    // disappears and the line needs no change.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"FV"}})), ElementsAre(wrong + "@@"));
    EXPECT_EQ(header(invoice).record()[sypohb::ucstr], debit);
    EXPECT_THAT(run(TESTHLKZ).findings, IsEmpty());
}

TEST_F(MainPostingLine, AnInvoicesMainLineIsCorrectedEvenWhenOnlyItsOpenItemAmountDiffers) {
    const Record sound = mainLine(invoice).record();
    // Neither field is shown in the finding, so the text will quote equal figures and equal sides,
    // and the line is reported all the same.
    plant(mainLine(invoice), {{uckohb::scastka, 1}, {uckohb::smena, "EUR"}});
    const QString side = sound[uckohb::ucstr] ? "MD!=MD" : "DAL!=DAL";
    // The copy taken before the damage serves here, since the figures that the text quotes were
    // not changed.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})), ElementsAre(difference(invoice, sound, side) + "@@"));
    const Record mended = mainLine(invoice).record();
    // Unlike a bank's line, an invoice's main line carries its open item, so the repair fills the
    // amount and currency from the header instead of clearing them.
    EXPECT_EQ(mended[uckohb::scastka], header(invoice).record()[sypohb::devcastka]);
    EXPECT_EQ(mended[uckohb::smena], header(invoice).record()[sypohb::mena]);
}

TEST_F(MainPostingLine, ASecondMainLineOfAnInvoiceOnItsOpenItemIsCancelled) {
    // With no changes the copy differs from the main line only in its ident: same account, same
    // open item.
    plantCopy(mainLine(invoice), {});
    const QString superfluous = invoice.text() + " nalezen nadbytečný hlavní kontační zápis";
    EXPECT_THAT(body(run(TESTHLKZ)), ElementsAre(superfluous));
    // Without the repair both lines stay live.
    EXPECT_THAT(lines(invoice), SizeIs(2));
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})), ElementsAre(superfluous + "@@"));
    // One of the two stays; the comparison does not tell which, as they are alike.
    EXPECT_THAT(lines(invoice), SizeIs(1));
}

TEST_F(MainPostingLine, AMissingInvoiceMainLineIsAddedOnItsOwnOpenItemAndTheOthersCancelledBehindIt) {
    const Record sound = mainLine(invoice).record();
    // The only main line stands on an account before the invoice's in the order of the keys.
    plant(mainLine(invoice), {{uckohb::ucetno, "000"}});
    const QString missing = invoice.text() + " | nenalezen hlavní kontační zápis";
    const QString superfluous = invoice.text() + " nalezen nadbytečný hlavní kontační zápis";

    // The line on 000 is not on the header's account, so the main line is missing and this one is
    // superfluous.
    EXPECT_THAT(body(run(TESTHLKZ)), ElementsAre(missing, superfluous));
    // The added line stands on the invoice's account, behind 000 in the order of the keys. The
    // scan from it goes backward, reaches the line on 000 and cancels it, hence the single "@".
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true})), ElementsAre(missing + "@@", superfluous + "@"));
    ASSERT_THAT(lines(invoice), SizeIs(1));
    const Record added = lines(invoice)[0];
    EXPECT_EQ(added[uckohb::ucetno], account("FV"));
    // The invoice is its own open item, with the currency and amount of its header, where the line
    // added for a bank document leaves these empty.
    EXPECT_EQ(added[uckohb::saldo], invoice);
    EXPECT_EQ(added[uckohb::smena], header(invoice).record()[sypohb::mena]);
    EXPECT_EQ(added[uckohb::scastka], header(invoice).record()[sypohb::devcastka]);
    EXPECT_EQ(added[uckohb::castka], sound[uckohb::castka]);
    EXPECT_EQ(added[uckohb::ucstr], sound[uckohb::ucstr]);
    EXPECT_EQ(added[uckohb::zadaval], "TESTHLKZ");
    EXPECT_THAT(run(TESTHLKZ).findings, IsEmpty());
}

TEST_F(MainPostingLine, ADirectSaleKeepsItsAccountButHasItsMainLineTested) {
    // The direct sale is written through the same books, in a module other than that of the
    // invoices.
    const DocumentNumber sale = books.write("PP", {{"W", 1, 4}});
    const QString own = header(sale).record()[sypohb::ucetno];
    const Record sound = mainLine(sale).record();
    // For an invoice such a header would be told as having a wrong account. Here only the main
    // line is tested, against the account the header names.
    plant(header(sale), {{sypohb::ucetno, "999"}, {sypohb::ucstr, !header(sale).record()[sypohb::ucstr]}});
    // On the account the header now names there is no main line.
    EXPECT_THAT(body(run(TESTHLKZ, {.scope = {"PP"}})),
                ElementsAre(sale.text() + " | nenalezen hlavní kontační zápis",
                            sale.text() + " nalezen nadbytečný hlavní kontační zápis"));
    // The header has to be put back first, because mainLine() in the next step seeks by the
    // header's account.
    plant(header(sale), {{sypohb::ucetno, own}, {sypohb::ucstr, sound[uckohb::ucstr]}});
    plant(mainLine(sale), {{uckohb::dcastka, 1}});
    const QString side = sound[uckohb::ucstr] ? "MD!=MD" : "DAL!=DAL";
    // A scope can name a module, as "PP" above, or a module with its unit, as "PP01" here.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"PP01"}})),
                ElementsAre(difference(sale, mainLine(sale).record(), side) + "@@"));
    EXPECT_EQ(mainLine(sale).record()[uckohb::dcastka], header(sale).record()[sypohb::devcastka]);
}

TEST_F(MainPostingLine, HeadersOfTransfersUnknownUnitsAndOtherModulesAreNotTested) {
    // The text is cut into module and unit: "FV03" gives module FV, unit 03, number 1. These
    // headers have an amount and no lines, so any of them that was tested would be told as missing
    // its main line.
    for (const QString& number : {QString("UP01"), QString("FV03"), QString("QQ01"), QString("ID01")})
        openHeaders(books.unit("FV"))
            .insert({{sypohb::doklad, DocumentNumber(number.left(2), number.mid(2), 1)}, {sypohb::castka, 5}},
                    damage);
    // A fault that a run must find, so that the silence about the planted headers is not the
    // silence of a run that tests nothing.
    plant(header(invoice), {{sypohb::ucetno, "999"}});
    // The damaged invoice lies outside this scope and is not told either.
    EXPECT_THAT(run(TESTHLKZ, {.scope = {"BA", "PO"}}).findings, IsEmpty());
    EXPECT_THAT(run(TESTHLKZ).findings,
                SizeIs(3)); // the invoice's account, its main line and the one too many
    // Puts the invoice right again; the headers planted above stay.
    plant(header(invoice), {{sypohb::ucetno, account("FV")}});
    endsBalanced = false; // the headers planted have no lines
}

TEST_F(MainPostingLine, AProductionMainLineWithoutItemsThatExpectItIsCancelledUnmarked) {
    // The lines and keys below need an account for the unit, so one is given only where the books
    // have none.
    if (account("VY").isEmpty())
        books.changeUnit("VY", {{syjedn::ucetno, "121"}});
    const DocumentNumber order("VY", "01", 77);
    // The document is built by hand: a header, one posting line and one item, without the postings
    // that a saved document would bring.
    openHeaders(books.unit("VY"))
        .insert({{sypohb::doklad, order}, {sypohb::ucetno, account("VY")}, {sypohb::ucstr, false}}, damage);
    plantNew(uckohb::table, {{uckohb::ident, "V1"},
                             {uckohb::doklad, order},
                             {uckohb::pricina, "A"},
                             {uckohb::ucetno, account("VY")},
                             {uckohb::ucstr, true},
                             {uckohb::datum, Date(2026, 3, 10)},
                             {uckohb::castka, 100},
                             {uckohb::dcastka, 100}});
    // An item with no settlement account expects nothing.
    plantNew(skuchb::table, {{skuchb::cislouc, order.itemKey(1)}, {skuchb::cena, 50}, {skuchb::dcena, 50}});

    // The key in fixed widths: document, reason, account in 10, open item in 12, side as T or F,
    // then 12 blanks, the centre in 4 and 10 blanks. This line has no open item and stands on the
    // debit side, so 12 blanks and a "T" follow the account.
    const QString key = order.padded() + "A" + account("VY").leftJustified(10) + QString(12, ' ') + "T" +
                        QString(12, ' ') + QString(4, ' ') + QString(10, ' ');
    // The first pair is the debit side, the second the credit side. What is posted stands left,
    // what the items expect right: 100 posted on debit, nothing expected.
    const QString line = order.text() + " | " + key + " | " + n12("100,00") + "!=" + n12("0,00") + " | " +
                         n12("0,00") + "!=" + n12("0,00");
    EXPECT_THAT(body(run(TESTHLKZ, {.scope = {"VY"}})), ElementsAre(line));
    EXPECT_THAT(lines(order), SizeIs(1));
    // The repair cancels the line, yet the finding reads as in the run without it, with no "@@".
    // Only the lines themselves show the difference.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"VY"}})), ElementsAre(line));
    EXPECT_THAT(lines(order), IsEmpty());
    bool cancelled = false;
    // The cancelled line is found under the lowered number, marked TESTKOHB as for the other main
    // lines.
    for (const Record& any : books.unit("SK").open(uckohb::table, "doklad").all())
        cancelled |= any[uckohb::doklad] == order.lowered() && any[uckohb::opravil] == "TESTKOHB";
    EXPECT_TRUE(cancelled);
    endsBalanced = false;
}

TEST_F(MainPostingLine, AProductionItemWithASettlementAccountGetsItsLineOfReasonI) {
    if (account("VY").isEmpty())
        books.changeUnit("VY", {{syjedn::ucetno, "121"}});
    const DocumentNumber order("VY", "01", 78);
    // The currency and prkod are set because the line to be added takes them from here.
    openHeaders(books.unit("VY"))
        .insert({{sypohb::doklad, order},
                 {sypohb::ucetno, account("VY")},
                 {sypohb::ucstr, false},
                 {sypohb::mena, "EUR"},
                 {sypohb::prkod, "ALFA"}},
                damage);
    // 121 with 21 VAT in the line's price: 100 expected on the credit side of the document's account.
    plantNew(skuchb::table, {{skuchb::cislouc, order.itemKey(1)},
                             {skuchb::ucettrz, "601"},
                             {skuchb::ucstr, true},
                             {skuchb::stredisko, "S1"},
                             {skuchb::datusk, Date(2026, 3, 11)},
                             {skuchb::cena, 121},
                             {skuchb::cenadph, 21},
                             {skuchb::dcena, 12.1_d},
                             {skuchb::dcenadph, 2.1_d}});
    // The document is its own open item, so its padded number appears twice. The "F" is the credit
    // side: the item has ucstr true, and its line on the document's account stands on the opposite
    // side.
    const QString key = order.padded() + "I" + account("VY").leftJustified(10) + order.padded() + "F" +
                        QString(12, ' ') + QString("S1").leftJustified(4) + QString(10, ' ');
    // Nothing is posted on either side, while 121 - 21 = 100 is expected on credit.
    const QString line = order.text() + " | " + key + " | " + n12("0,00") + "!=" + n12("0,00") + " | " +
                         n12("0,00") + "!=" + n12("100,00");
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"VY01"}})), ElementsAre(line));
    ASSERT_THAT(lines(order, "I"), SizeIs(1));
    const Record added = lines(order, "I")[0];
    EXPECT_EQ(added[uckohb::ucetno], account("VY"));
    EXPECT_FALSE(added[uckohb::ucstr]);
    // Date and centre come from the item, currency and prkod from the header.
    EXPECT_EQ(added[uckohb::datum], Date(2026, 3, 11));
    EXPECT_EQ(added[uckohb::saldo], order);
    EXPECT_EQ(added[uckohb::castka], 100_d);
    // The same reckoning in the document's currency: 12.1 - 2.1 = 10.
    EXPECT_EQ(added[uckohb::dcastka], 10_d);
    EXPECT_EQ(added[uckohb::dmena], "EUR");
    EXPECT_EQ(added[uckohb::stredisko], "S1");
    EXPECT_EQ(added[uckohb::prkod], "ALFA");
    // The line is signed TESTUCUC, although TESTHLKZ was the test that ran.
    EXPECT_EQ(added[uckohb::zadaval], "TESTUCUC");
    // With the line in place, posted and expected agree and the next run is silent.
    EXPECT_THAT(run(TESTHLKZ, {.scope = {"VY"}}).findings, IsEmpty());
    endsBalanced = false;
}

TEST_F(MainPostingLine, AProductionLineOfTheWrongAmountIsRewrittenAndItsTwinsCancelled) {
    if (account("VY").isEmpty())
        books.changeUnit("VY", {{syjedn::ucetno, "121"}});
    const DocumentNumber order("VY", "01", 79);
    openHeaders(books.unit("VY"))
        .insert({{sypohb::doklad, order}, {sypohb::ucetno, account("VY")}, {sypohb::ucstr, false}}, damage);
    // Work of 50 without VAT, debit side of the item: expected 50 on the debit side.
    plantNew(skuchb::table, {{skuchb::cislouc, order.itemKey(1)},
                             {skuchb::ucettrz, "521"},
                             {skuchb::ucstr, false},
                             {skuchb::datusk, Date(2026, 3, 12)},
                             {skuchb::cena, 50},
                             {skuchb::dcena, 50}});
    // Two lines alike except for their ident. They share one key, so their amounts are added up:
    // 30 + 30 = 60 is held against the 50 of the item.
    for (const QString& ident : {QString("V1"), QString("V2")})
        plantNew(uckohb::table, {{uckohb::ident, ident},
                                 {uckohb::doklad, order},
                                 {uckohb::pricina, "I"},
                                 {uckohb::ucetno, account("VY")},
                                 {uckohb::saldo, order},
                                 {uckohb::ucstr, true},
                                 {uckohb::datum, Date(2026, 3, 12)},
                                 {uckohb::castka, 30},
                                 {uckohb::dcastka, 30},
                                 {uckohb::odkazn, 9}});
    // The item has ucstr false, so its line stands on the debit side, "T", the reverse of the item
    // before.
    const QString key = order.padded() + "I" + account("VY").leftJustified(10) + order.padded() + "T" +
                        QString(12, ' ') + QString(4, ' ') + QString(10, ' ');
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"VY"}})),
                ElementsAre(order.text() + " | " + key + " | " + n12("60,00") + "!=" + n12("50,00") + " | " +
                            n12("0,00") + "!=" + n12("0,00")));
    // The first line is rewritten to the whole 50 and the second cancelled, instead of the
    // difference being spread over both.
    ASSERT_THAT(lines(order, "I"), SizeIs(1));
    const Record kept = lines(order, "I")[0];
    EXPECT_EQ(kept[uckohb::ident], "V1");
    EXPECT_EQ(kept[uckohb::castka], 50_d);
    EXPECT_EQ(kept[uckohb::dcastka], 50_d);
    // The rewriting also clears the 9 planted in odkazn.
    EXPECT_EQ(kept[uckohb::odkazn], 0_d);
    EXPECT_EQ(kept[uckohb::opravil], "TESTUCUC");
    EXPECT_THAT(run(TESTHLKZ, {.scope = {"VY"}}).findings, IsEmpty());
    endsBalanced = false;
}

TEST_F(MainPostingLine, AReceivedInvoiceOnTheDebitSideIsTurnedToTheCreditSideOfItsUnit) {
    const DocumentNumber received = books.write("FP", {{"W", 1, 100}});
    // A unit with 0 keeps its documents on the credit side, the reverse of the issued invoice's
    // unit when that has 1.
    ASSERT_EQ(row(syjedn::table, "jednno", {"FP", "01"}).record()[syjedn::stavstr], 0);
    ASSERT_FALSE(header(received).record()[sypohb::ucstr]);
    // Side and account are wrong at once. That gives one finding, and one repair sets both.
    plant(header(received), {{sypohb::ucstr, true}, {sypohb::ucetno, "999"}});
    const QString wrong = received.text() + " chybně naplněno číslo účtu " +
                          QString("999").leftJustified(10) + " | " + account("FP").leftJustified(10);
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"FP"}})), ElementsAre(wrong + "@@"));
    EXPECT_FALSE(header(received).record()[sypohb::ucstr]);
    EXPECT_EQ(header(received).record()[sypohb::ucetno], account("FP"));
    // The main line was never touched, so it agrees again as soon as the header is right.
    EXPECT_THAT(run(TESTHLKZ).findings, IsEmpty());
}

TEST_F(MainPostingLine, ACarryOverLineIsComparedWithoutLookingForOtherMainLines) {
    plant(mainLine(payment), {{uckohb::pricina, "U"}, {uckohb::castka, 1}});
    Cursor carried = row(uckohb::table, "doklad", {payment, "U", account("BA")});
    // plantCopy takes its cursor by value, and carried is still needed below, so it gets a clone.
    // The copy is a line "A" on another account, which would be told as superfluous if the
    // document had no line "U".
    plantCopy(carried.clone(), {{uckohb::pricina, "A"}, {uckohb::ucetno, "999"}});
    const QString side = carried.record()[uckohb::ucstr] ? "MD!=MD" : "DAL!=DAL";
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"BA"}})),
                ElementsAre(difference(payment, carried.record(), side) + "@@"));
    // The planted line "A" is still live: beside a carry-over line it is neither told nor
    // cancelled.
    EXPECT_THAT(lines(payment), SizeIs(1));
    endsBalanced = false;
}

TEST_F(MainPostingLine, AnInvoiceMainLineAfterTheAddedOneIsLeftForTheNextRun) {
    // The reverse of the case with account 000: here the stray line comes after the invoice's
    // account in the order of the keys.
    plant(mainLine(invoice), {{uckohb::ucetno, "999"}});
    const QString missing = invoice.text() + " | nenalezen hlavní kontační zápis";
    const QString superfluous = invoice.text() + " nalezen nadbytečný hlavní kontační zápis";
    // The scan from the added line goes backward only; the line on 999 follows it.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"FV"}})), ElementsAre(missing + "@@"));
    // The added line and the one on 999, which this run has not mentioned.
    EXPECT_THAT(lines(invoice), SizeIs(2));
    // Now the main line on the invoice's account is found, the scan goes forward from it and
    // reaches 999, hence "@@".
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"FV"}})), ElementsAre(superfluous + "@@"));
    EXPECT_THAT(lines(invoice), SizeIs(1));
    EXPECT_EQ(lines(invoice)[0][uckohb::ucetno], account("FV"));
}

TEST_F(MainPostingLine, ACashDocumentIsHeldToItsUnitsAccountAndMainLineAsABankIs) {
    // A second invoice, paid in cash, so that the bank payment of the fixture stays as it is.
    const DocumentNumber cash = books.pay(books.write("FV", {{"W", 1, 100}}), {.module = "PO"});
    ASSERT_FALSE(account("PO").isEmpty());
    // Taken while the header still names the right account, because mainLine() seeks by it.
    const Record sound = mainLine(cash).record();
    plant(header(cash), {{sypohb::ucetno, "999"}});
    // Sought by the unit's account, since the header now names 999 and mainLine() would look for
    // the line there.
    plant(row(uckohb::table, "doklad", {cash, "A", account("PO")}), {{uckohb::dcastka, 1}});
    const QString wrong = cash.text() + " chybně naplněno číslo účtu " + QString("999").leftJustified(10) +
                          " | " + account("PO").leftJustified(10);
    const Record changed = row(uckohb::table, "doklad", {cash, "A", account("PO")}).record();
    const QString side = sound[uckohb::ucstr] ? "MD!=MD" : "DAL!=DAL";
    // Both repairs happen in one run, in this order: the header gets its account back, then the
    // line on that account is found and its amount corrected.
    EXPECT_THAT(body(run(TESTHLKZ, {.repair = true, .scope = {"PO01"}})),
                ElementsAre(wrong + "@@", difference(cash, changed, side) + "@@"));
    EXPECT_EQ(header(cash).record()[sypohb::ucetno], account("PO"));
    EXPECT_EQ(mainLine(cash).record()[uckohb::dcastka], sound[uckohb::dcastka]);
    EXPECT_THAT(run(TESTHLKZ).findings, IsEmpty());
}

// Another user has the bank statement open: the repair of its account locks the header only for its own
// write, as every write does, so it writes the unit's account while she has it, and her hold stays. On that
// account the main line is then found.
TEST_F(MainPostingLine, AnAccountRepairWritesAHeaderThatAnotherUserHasOpenAndLeavesHerHoldingIt) {
    // This test goes through the registry as a caller would, so the routines have to be registered
    // and the report is read from the log file.
    registerConsistency(registry());
    plant(header(payment), {{sypohb::ucetno, ""}});
    const QString wrong = payment.text() + " chybně naplněno číslo účtu " + QString(10, ' ') + " | " +
                          account("BA").leftJustified(10);
    HeldElsewhere eva(payment);
    // The test has a meaning only if her hold succeeded, so it stops here when the header did not
    // open for editing.
    ASSERT_THAT(eva.opened().toStdString(), testing::StartsWith("editing"));

    // The scope is passed as text with the code in quotes inside it.
    EXPECT_EQ(registry().call("TESTHLKZ", {"", "", 1, R"("BA01")"}), Value(true));
    // The whole log is compared: one finding with its "@@", and nothing about the main line,
    // because the header already has its account when the line is sought. No line break follows
    // the last line.
    EXPECT_EQ(readText("DATA\\testhlkz.txt").toStdString(),
              ("\r\nTest hlavních kontačních zápisů ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" +
               QString(47, '-') + "\r\n" + wrong + "@@")
                  .toStdString());
    EXPECT_EQ(header(payment).record()[sypohb::ucetno], account("BA"));
    EXPECT_THAT(lines(payment), SizeIs(1));
    // The name in ajmeno is the mark of her hold. It must outlast the repair's own lock on the
    // same header, and be gone only once she lets go.
    EXPECT_FALSE(header(payment).record()[sypohb::ajmeno].trimmed().isEmpty()) << "she still has it";
    eva.letGo();
    EXPECT_TRUE(header(payment).record()[sypohb::ajmeno].trimmed().isEmpty()) << "until she lets it go";
}

} // namespace
} // namespace tavelorn

/*
 * Takes an invoice of unit FV from its first defaults through item entry, saving and reading back,
 * with the messages that a window would show expected beforehand through user. The fixture stocks
 * the goods and prepares a new document. A test then puts items through enter(), which ends in
 * ulozpol, and hands the document to saving.save(). The totals and the rounding line are checked
 * on the document itself, the stored header, lines, postings and stock through books or a freshly
 * read document. Settings that a step depends on have to be in place before that step, and the
 * partner before the save, which is refused without one.
 */
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "documents/framework/long_texts.h"
#include "handles/card_fields.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/books_test.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// An issued invoice of unit FV01 written as its windows would, but with none.
class EditedInvoice : public BooksTest {
protected:
    // The receipt gives A1 and A2 100 pieces each. The tests on stock count on that number: an
    // issue of 101 is refused, and 100 must be back after a save that was undone. The partner is
    // set after nactinova, which fills a new header.
    EditedInvoice() {
        books.write("FP", {{"A1", 100, 100}, {"A2", 100, 100}});
        tavelorn::nactinova(doc);
        doc.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, doc.unit().partnerUnit());
        doc.header().set(sypohb::kodp, "TUZ"); // as the partner's hook fills it
        doc.newCopies();
    }

    /// Enters an item as its code and price controls would fill it.
    bool enter(const QString& kod, Decimal mnoz, Decimal price) { return enter(doc, kod, mnoz, price); }
    // The order matters: cardOf finds the card by the code already in the row, URCIDPH takes the
    // VAT code from that card, and PLNCENU needs quantity, price and VAT code to work out the
    // amounts. Price is per piece without VAT, so 3 at 133.30 make 399.90, or 483.88 with 21 %.
    // Returns false when ulozpol refuses the item, which then leaves no row in the copy.
    static bool enter(EditedDocument& into, const QString& kod, Decimal mnoz, Decimal price) {
        Record row = newItem(into);
        EditedItem entry{into, row};
        row.set(skuchb::kod, kod).set(skuchb::mnoz, mnoz).set(skuchb::djcena, price);
        const Card card = cardOf(into.unit(), row);
        row.set(skuchb::popis, card.row[card_fields::popis]);
        row.set(skuchb::dphkod, URCIDPH(into.unit(), into.header()[sypohb::dphkod], false, card.row));
        PLNCENU(into.unit(), row, currencyOf(into.header()));
        return ulozpol(entry);
    }

    // Reads through a clone and not through doc.items() itself, whose position decides which row
    // delpol cancels. The rounding line is among the rows, so a size taken from here counts it
    // too.
    std::vector<Record> copyRows() {
        std::vector<Record> rows;
        for (const Record& row : doc.items().clone().all())
            rows.push_back(row);
        return rows;
    }

    // The signed amount of the rounding line: 0.12 when 483.88 goes up to 484, -0.48 when 363.48
    // goes down to 363. Zero also stands for a document without such a line, so a test that needs
    // to know whether the line exists looks at copyRows().
    Decimal roundingAmount() {
        for (const Record& row : copyRows())
            if (row[skuchb::kod] == u"ZAOKROUHLENI")
                return row[skuchb::dcena];
        return 0;
    }

    // Initialised before the constructor's body runs, so the unit is opened before a test can
    // change its record. The test that changes the unit's rounding code therefore opens a document
    // of its own afterwards.
    EditedDocument doc{books.unit("FV")};
    // GoogleTest builds a new fixture for each test, so setting itemsWhole in one test does not
    // reach the others.
    DocumentSaving saving = DocumentSaving::standard();
};

// The working date is 2 March 2026. Issue and tax date take it over, and the due date falls 14
// days later, on 16 March.
TEST_F(EditedInvoice, ANewDocumentTakesItsUnitsDefaults) {
    EXPECT_EQ(doc.header()[sypohb::ucetno], "311");
    EXPECT_EQ(doc.header()[sypohb::vystdat], Date(2026, 3, 2));
    EXPECT_EQ(doc.header()[sypohb::phdat], Date(2026, 3, 2));
    EXPECT_EQ(doc.header()[sypohb::spldat], Date(2026, 3, 16));
    EXPECT_TRUE(doc.header()[sypohb::prrozl]);
    EXPECT_EQ(doc.header()[sypohb::kurzmn], 1_d);
}

// VAT of 399.90 is 83.979, rounded to 83.98. The total before rounding stays in nezaokrdoklcena,
// while doklcena and the stored header carry 484.
TEST_F(EditedInvoice, ItemsAreRoundedAndSavedWithTheHeader) {
    ASSERT_TRUE(enter("A1", 3, 133.3_d)); // 399.90 + 21 % = 483.88
    EXPECT_EQ(roundingAmount(), 0.12_d);
    EXPECT_EQ(doc.totals.doklcena, 484_d);
    EXPECT_EQ(doc.totals.nezaokrdoklcena, 483.88_d);

    const SaveOutcome outcome = saving.save(doc);
    ASSERT_TRUE(outcome.complete());
    EXPECT_EQ(doc.number().module(), "FV");
    // The item A1 and the rounding line of 0.12.
    EXPECT_EQ(books.lines(doc.number()).size(), 2u);
    EXPECT_EQ(books.header(doc.number())[sypohb::devcastka], 484_d);
    // The saved header stays locked under this session's own lock, since the document is still
    // open for editing.
    EXPECT_EQ(books.header(doc.number())[sypohb::ajmeno], session().gaktzamek);
}

// The store gives out in the middle of the items, after the header and A1 are written. Both have
// to be taken back, the stock movement of A1 included, and the document must count as new again,
// or the next save would take it for one already stored.
TEST_F(EditedInvoice, AWriteThatTheStoreFailsLeavesNothingOfTheDocumentUntilItIsSavedAgain) {
    ASSERT_TRUE(enter("A1", 1, 200));
    ASSERT_TRUE(enter("A2", 2, 100));
    int items = 0;
    // Counts writes to item tables and throws at the second one. The two items come to 242.00
    // each, a round 484.00, so no rounding line adds a third write.
    setWriteFault([&](const QString& table) {
        if (table.startsWith("SKUCHB") && ++items == 2) // the header and the first item are written by then
            throw StorageError(StorageError::Reason::Full, "Na disku není místo.");
    });
    user.expect("nic z něj zapsáno nebylo");
    const SaveOutcome failed = saving.save(doc);
    // Lifted before the checks and the second save, so that these meet a working store.
    setWriteFault({});
    user.verify();
    EXPECT_EQ(failed.state, SaveOutcome::HeaderFailed);
    EXPECT_TRUE(doc.isNew());
    EXPECT_FALSE(openHeaders(doc.unit()).seek(Prefix{"FV"})) << "a header without its items";
    EXPECT_EQ(books.stock("A1"), 100_d);

    // The window keeps what was typed, and its next save stores it once, whole.
    ASSERT_TRUE(saving.save(doc).complete());
    EXPECT_EQ(books.lines(doc.number()).size(), 2u) << "A1 and A2, of 484.00 with their VAT";
    // One header after two saves: the first attempt left none behind.
    EXPECT_EQ(openHeaders(doc.unit()).startingWith(Prefix{"FV"}).records().size(), 1u);
}

// A save that no window follows keeps its items whole: an item that fails for any reason, not only the
// store's, takes back the header and the items written before it, and a save again stores it once.
TEST_F(EditedInvoice, ASavingThatKeepsItsItemsWholeStoresNothingOfADocumentWhoseItemFails) {
    ASSERT_TRUE(enter("A1", 1, 200));
    ASSERT_TRUE(enter("A2", 2, 100));
    // With the standard setting an ordinary Error of one item leaves the header and the other
    // items stored, as ItemsThatFailAreToldAndTheHeaderStays shows. This flag makes such an error
    // undo the whole document.
    saving.itemsWhole = true;
    int items = 0;
    setWriteFault([&](const QString& table) {
        if (table.startsWith("SKUCHB") && ++items == 2)
            throw Error("Zápis do " + table + " se nezdařil.");
    });
    user.expect("nic z něj zapsáno nebylo");
    const SaveOutcome failed = saving.save(doc);
    setWriteFault({});
    user.verify();
    // The outcome differs from that of a StorageError, which gives HeaderFailed, though in both
    // cases nothing stays stored.
    EXPECT_EQ(failed.state, SaveOutcome::Refused);
    EXPECT_TRUE(doc.isNew());
    EXPECT_FALSE(openHeaders(doc.unit()).seek(Prefix{"FV"})) << "a header without its items";
    EXPECT_EQ(books.stock("A1"), 100_d);

    ASSERT_TRUE(saving.save(doc).complete());
    EXPECT_EQ(books.lines(doc.number()).size(), 2u);
}

TEST_F(EditedInvoice, TheRoundingLineFollowsTheTotal) {
    ASSERT_TRUE(enter("A1", 1, 200)); // 242.00: round already
    EXPECT_EQ(roundingAmount(), 0_d);
    ASSERT_TRUE(enter("A2", 1, 100.4_d)); // 363.48 rounds down
    EXPECT_EQ(roundingAmount(), -0.48_d);
    const std::vector<Record> rows = copyRows();
    const auto line =
        std::ranges::find_if(rows, [](const Record& row) { return row[skuchb::kod] == u"ZAOKROUHLENI"; });
    ASSERT_NE(line, rows.end());
    EXPECT_EQ((*line)[skuchb::mnoz], 1_d);
    EXPECT_TRUE((*line)[skuchb::skstr]); // reversed for a downward difference on an issue

    // Row 1 is A2, the second item entered; the rounding line stands after it. delpol cancels the
    // row that the cursor is on, once the user has confirmed.
    doc.items().seek(copyRows()[1][skuchb::cislouc]);
    user.expect("Opravdu chcete položku zrušit", Answer::Ok);
    ASSERT_TRUE(delpol(doc));
    EXPECT_EQ(roundingAmount(), 0_d);
    EXPECT_EQ(doc.totals.doklcena, 242_d);
}

// The 0.12 that rounded 483.88 must go together with the item. Left behind, it would keep a row
// and an amount on an empty document.
TEST_F(EditedInvoice, CancellingTheLastItemLeavesNothingToRound) {
    ASSERT_TRUE(enter("A1", 3, 133.3_d));
    doc.items().seek(copyRows()[0][skuchb::cislouc]);
    user.expect("Opravdu chcete položku zrušit", Answer::Ok);
    ASSERT_TRUE(delpol(doc));
    EXPECT_EQ(doc.totals.doklcena, 0_d);
    EXPECT_TRUE(copyRows().empty());
}

// The line gets type NE here, so it has to be recognised by its code and not by its type.
// Otherwise the second item would add another rounding line instead of replacing -0.48 with 0.04,
// as 121.48 + 242.48 = 363.96 goes up to 364.
TEST_F(EditedInvoice, ARoundingCodeThatNoWorkItemHasGivesATextLineThatIsStillFoundAsTheRoundingLine) {
    books.changeUnit("FV", {{syjedn::zaokrkod, "NEZNAMY"}});
    EditedDocument invoice(books.unit("FV"));
    tavelorn::nactinova(invoice);
    invoice.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, invoice.unit().partnerUnit());
    invoice.newCopies();
    const auto rows = [&] {
        QStringList found;
        for (const Record& row : invoice.items().clone().all())
            found << row[skuchb::typ] + " " + row[skuchb::kod] + " " + row[skuchb::dcena].toString(2);
        return found;
    };
    ASSERT_TRUE(enter(invoice, "A2", 1, 100.4_d)); // 121.48
    EXPECT_EQ(rows(), QStringList({"SK A2 121.48", "NE ZAOKROUHLENI -0.48"}));
    EXPECT_EQ(invoice.totals.doklcena, 121_d);
    ASSERT_TRUE(enter(invoice, "A1", 1, 200.4_d)); // 242.48, 363.96 in all
    EXPECT_EQ(rows(), QStringList({"SK A2 121.48", "SK A1 242.48", "NE ZAOKROUHLENI 0.04"}));
    EXPECT_EQ(invoice.totals.doklcena, 364_d);

    // The first row is A2. Without it 242.48 is left, which rounds down by 0.48 again.
    invoice.items().top();
    user.expect("Opravdu chcete položku zrušit", Answer::Ok);
    ASSERT_TRUE(delpol(invoice));
    EXPECT_EQ(rows(), QStringList({"SK A1 242.48", "NE ZAOKROUHLENI -0.48"}));
    EXPECT_EQ(invoice.totals.doklcena, 242_d);
}

// With SKUPDEL set a second question follows the first, and agreeing to it empties the copy. The
// items come to 242.00 + 181.98 = 423.98, so there is a rounding line to take away as well, and
// the VAT total must drop to zero too.
TEST_F(EditedInvoice, AGroupCancelTakesTheOtherItemsToo) {
    firm.set("SKUPDEL", true, {.module = "SK"});
    ASSERT_TRUE(enter("A1", 1, 200));
    ASSERT_TRUE(enter("A2", 1, 150.4_d));
    doc.items().top();
    user.expect("Opravdu chcete položku zrušit", Answer::Ok).expect("i všechny ostatní položky", Answer::Ok);
    ASSERT_TRUE(delpol(doc));
    EXPECT_TRUE(copyRows().empty());
    EXPECT_EQ(doc.totals.doklcena, 0_d);
    EXPECT_EQ(doc.totals.dokldph, 0_d);
}

// The partner is checked before anything is written, so the document stays new and the unit has no
// header.
TEST_F(EditedInvoice, ARefusedSaveWritesNothing) {
    doc.header().set(sypohb::prkod, "");
    user.expect("Vyplňte partnera dokladu");
    EXPECT_EQ(saving.save(doc).state, SaveOutcome::Refused);
    EXPECT_TRUE(doc.isNew());
    EXPECT_FALSE(openHeaders(doc.unit()).seek(Prefix{"FV"}));
}

TEST_F(EditedInvoice, WhenTheHeaderCannotBeWrittenNeitherAreItsItems) {
    ASSERT_TRUE(enter("A1", 1, 200));
    // The rule runs after the header row is written and throws then, so the save has to undo a row
    // already in the table. The test for a row comes first because a write may carry none.
    rules::bind(sypohb::table, {.after = [](const RowWrite& write) {
                    if (write.row && (*write.row)[sypohb::doklad].module() == u"FV")
                        throw Error("Disk je plný.");
                }});
    user.expect("Doklad se nepodařilo uložit");
    EXPECT_EQ(saving.save(doc).state, SaveOutcome::HeaderFailed);
    EXPECT_TRUE(doc.isNew());
    EXPECT_EQ(doc.header()[sypohb::prkod], "ALFA");
    EXPECT_TRUE(openItems(doc.unit(), ItemKind::Invoice).seek(Prefix{"FV"}) == false);
    // The item typed by the user stays in the copy, ready for another save; 242.00 is round and
    // adds no line.
    EXPECT_EQ(copyRows().size(), 1u);
}

// The limit is inclusive: of 100 in stock, 101 are refused and exactly 100 are accepted. The
// refused item adds neither a row nor an amount.
TEST_F(EditedInvoice, AnItemNeedsTheStockItSells) {
    user.expect("na lokaci nepokryje");
    EXPECT_FALSE(enter("A1", 101, 200));
    EXPECT_TRUE(copyRows().empty());
    EXPECT_EQ(doc.totals.doklcena, 0_d);
    EXPECT_TRUE(enter("A1", 100, 200));
}

// The paid document is demanded only while saldoShown is set. A refusal leaves the entry new, so
// the same entry can be saved once the condition is gone, and ulozpol then puts the key of the
// stored row into aktpol.
TEST_F(EditedInvoice, AnItemThatPaysADocumentNamesIt) {
    Record row = newItem(doc);
    EditedItem entry{doc, row};
    row.set(skuchb::kod, "A1").set(skuchb::mnoz, 1).set(skuchb::djcena, 100).set(skuchb::dphkod, "T21");
    PLNCENU(doc.unit(), row, currencyOf(doc.header()));
    entry.saldoShown = true;
    user.expect("Vyplňte hrazený doklad");
    EXPECT_FALSE(ulozpol(entry));
    EXPECT_TRUE(entry.isNew());
    entry.saldoShown = false;
    EXPECT_TRUE(ulozpol(entry));
    EXPECT_EQ(entry.aktpol, row[skuchb::cislouc]) << "the saved item is known by its key";
}

TEST_F(EditedInvoice, AnEditedItemCountsOnceAgainstTheCeiling) {
    firm.set("CENSTROP", 1000, placeOf(doc.unit()));
    ASSERT_TRUE(enter("A1", 5, 150)); // 907.50
    Record row = doc.items().record();
    EditedItem entry{doc, row};
    // The key makes the entry an edit of that row. Left empty, the entry would count as a new item
    // beside the old one.
    entry.aktpol = row[skuchb::cislouc];
    row.set(skuchb::mnoz, 4);
    PLNCENU(doc.unit(), row, currencyOf(doc.header()));
    EXPECT_TRUE(ulozpol(entry));
    user.expect("přesáhla povolený strop");
    EXPECT_FALSE(enter("A2", 1, 300));
}

// Putting the unit's counter back to its value before the first save makes it offer an
// identification that is already taken. The next save must refuse it and not store a second
// document under it.
TEST_F(EditedInvoice, TheNextNumbersMustBeFree) {
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    const int ident = units[syjedn::ident];
    ASSERT_TRUE(enter("A1", 1, 200));
    ASSERT_TRUE(saving.save(doc).saved());
    // Sought again after the save, so that the update starts from the unit's present record and
    // changes nothing but ident.
    units.seek("FV", "01");
    units.update(Record(units.record()).set(syjedn::ident, ident));

    EditedDocument next(books.unit("FV"));
    tavelorn::nactinova(next);
    next.header().set(sypohb::prkod, "ALFA");
    next.newCopies();
    user.expect("Identifikace, kterou má jednotka přidělit dalšímu dokladu, už existuje");
    EXPECT_EQ(saving.save(next).state, SaveOutcome::Refused);
}

// The digit in the type is the text's position. The empty text at position 2 gets no row, and the
// gap between A1 and A3 lets reading put the fourth text back in its place instead of moving it
// up.
TEST_F(EditedInvoice, LongTextsKeepTheirPositions) {
    ASSERT_TRUE(enter("A1", 1, 200));
    doc.desc[0] = "první";
    doc.desc[1] = "druhý";
    doc.desc[3] = "čtvrtý";
    ASSERT_TRUE(saving.save(doc).saved());
    QStringList types;
    Cursor texts = doc.unit().open(sydesc::table, "doklad");
    for (const Record& row : texts.startingWith(doc.number()))
        types << row.padded(sydesc::typ);
    EXPECT_EQ(types, QStringList({"A0", "A1", "A3"}));

    EditedDocument again(books.unit("FV"));
    ASSERT_TRUE(tavelorn::nactidata(again, doc.number()));
    EXPECT_EQ(again.desc.mid(0, 5), QStringList({"první", "druhý", "", "čtvrtý", ""}));
}

// With DETPOPBLOK the digit numbers the pieces of a single text, cut at 200 characters: 450 become
// 200, 200 and 50.
TEST_F(EditedInvoice, OneLongTextIsCutIntoRows) {
    firm.set("DETPOPBLOK", true, placeOf(doc.unit()));
    ASSERT_TRUE(enter("A1", 1, 200));
    doc.desc[0] = QString(450, u'x');
    ASSERT_TRUE(saving.save(doc).saved());
    const auto rows = [&] {
        QStringList found;
        Cursor texts = doc.unit().open(sydesc::table, "doklad");
        for (const Record& row : texts.startingWith(doc.number()))
            found << row.padded(sydesc::typ) + ":" + QString::number(row[sydesc::popis].size());
        return found;
    };
    EXPECT_EQ(rows(), QStringList({"A0:200", "A1:200", "A2:50"}));
    // A shorter text must also remove the rows it no longer needs. If A1 and A2 stayed, reading
    // would join their old characters to the new text.
    doc.desc[0] = QString(150, u'x');
    ulozdesc(doc, "A", 1);
    EXPECT_EQ(rows(), QStringList({"A0:150"}));

    EditedDocument again(books.unit("FV"));
    doc.desc[0] = QString(450, u'y');
    ulozdesc(doc, "A", 1);
    ASSERT_TRUE(tavelorn::nactidata(again, doc.number()));
    EXPECT_EQ(again.desc[0], QString(450, u'y'));
}

// Under the standard setting an item's Error is collected in the outcome and the rest goes on:
// saved() holds for the header, complete() does not, and A1 is the one line stored.
TEST_F(EditedInvoice, ItemsThatFailAreToldAndTheHeaderStays) {
    ASSERT_TRUE(enter("A1", 1, 200));
    ASSERT_TRUE(enter("A2", 1, 200));
    rules::bind(skuchb::table, {.after = [](const RowWrite& write) {
                    if (write.row && (*write.row)[skuchb::kod] == u"A2")
                        throw Error("Disk je plný.");
                }});
    user.expect("Nepodařilo se přidat 01 A2");
    const SaveOutcome outcome = saving.save(doc);
    EXPECT_TRUE(outcome.saved());
    EXPECT_FALSE(outcome.complete());
    ASSERT_EQ(outcome.items.failures.size(), 1u);
    EXPECT_EQ(books.lines(doc.number()).size(), 1u);
}

// The credit row names the sold line in oprcislo and carries a negative quantity. Of 2 sold, 3
// cannot come back but 2 can. The refused attempt must not count, or the second would be refused
// as well.
TEST_F(EditedInvoice, ACreditCannotTakeBackMoreThanWasSold) {
    const DocumentNumber sold = books.write("FV", {{"A1", 2, 200}});
    const QString line = books.lines(sold).at(0)[skuchb::cislouc];
    const auto credit = [&](Decimal mnoz) {
        Record row = newItem(doc);
        EditedItem entry{doc, row};
        row.set(skuchb::kod, "A1").set(skuchb::oprcislo, line).set(skuchb::skstr, true);
        row.set(skuchb::mnoz, mnoz).set(skuchb::djcena, 200).set(skuchb::dphkod, "T21");
        PLNCENU(doc.unit(), row, currencyOf(doc.header()));
        return ulozpol(entry);
    };
    user.expect("Opravy položky by dohromady vrátily víc");
    EXPECT_FALSE(credit(-3));
    EXPECT_TRUE(credit(-2));
}

// The purpose 604 is itself an account number. Saving again with 120 instead of 100 has to change
// the existing posting, so there is still one line on that account.
TEST_F(EditedInvoice, ThePurposeOfACashPaymentNamesItsCounterAccount) {
    EditedDocument cash(books.unit("PO"));
    firm.set("UCELUCET", true, placeOf(cash.unit()));
    tavelorn::nactinova(cash, {.receipt = true});
    cash.header().set(sypohb::prkod, "ALFA").set(sypohb::devcastka, 100).set(sypohb::ucel, "604");
    ASSERT_TRUE(saving.save(cash).complete());
    const auto onPurpose = [&] {
        QStringList found;
        for (const QString& line : books.postings(cash.number()))
            if (line.contains("604"))
                found << line;
        return found;
    };
    EXPECT_EQ(onPurpose().size(), 1);
    cash.header().set(sypohb::devcastka, 120);
    ASSERT_TRUE(saving.save(cash).complete());
    EXPECT_EQ(onPurpose().size(), 1);
}

// Both codes hold SLUZBY, and 602 is taken as the first of them. The leading blanks of the purpose
// have to be ignored, since neither code contains them.
TEST_F(EditedInvoice, APurposeThatNoAccountBeginsWithNamesTheFirstAccountWhoseCodeHoldsIt) {
    EditedDocument cash(books.unit("PO"));
    firm.set("UCELUCET", true, placeOf(cash.unit()));
    Cursor accounts = cash.unit().open(uctype::table, "ucetno");
    for (const auto& [account, code] : {std::pair{"602", "SLUZBY"}, std::pair{"604", "SLUZBY ZBOZI"}}) {
        ASSERT_TRUE(accounts.seek(account));
        accounts.update({{uctype::vykod, code}});
    }
    tavelorn::nactinova(cash, {.receipt = true});
    cash.header().set(sypohb::prkod, "ALFA").set(sypohb::devcastka, 100).set(sypohb::ucel, "  SLUZBY");
    const auto counterLines = [&] { return books.postings(cash.number()).filter(QRegularExpression("^Z ")); };
    ASSERT_TRUE(saving.save(cash).complete());
    EXPECT_EQ(counterLines(), QStringList{"Z Dr 602 100.00"});
    cash.header().set(sypohb::devcastka, 120);
    ASSERT_TRUE(saving.save(cash).complete());
    EXPECT_EQ(counterLines(), QStringList{"Z Dr 602 120.00"}) << "the same line, brought up to date";

    // A purpose that matches no account does not stop the save; the receipt is merely stored
    // without a counter line.
    EditedDocument other(books.unit("PO"));
    tavelorn::nactinova(other, {.receipt = true});
    other.header().set(sypohb::prkod, "ALFA").set(sypohb::devcastka, 50).set(sypohb::ucel, "NAJEM");
    ASSERT_TRUE(saving.save(other).complete());
    EXPECT_THAT(books.postings(other.number()).filter(QRegularExpression("^Z ")), testing::IsEmpty());
    endsBalanced = false; // the purpose named no account, so the receipt has no counter line
}

// The sale comes to 242.00 with VAT, and the first save settles it in full. Saving again after a
// change of the description must repeat neither the pair of postings nor the payment.
TEST_F(EditedInvoice, ACashPaymentPaysItsSourceOnlyWhenItIsFirstSaved) {
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 200}});
    EditedDocument cash(books.unit("PO"));
    tavelorn::nactinova(cash);
    cash.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, cash.unit().partnerUnit());
    cash.header().set(sypohb::odoklad, sale).set(sypohb::devcastka, 242);
    ASSERT_TRUE(saving.save(cash).complete());
    const QStringList paid{"A Dr 211 242.00", "Z Cr 311 242.00 {" + sale.text() + "}"};
    EXPECT_EQ(books.postings(cash.number()), paid);
    EXPECT_EQ(books.openRest(sale), 0_d);

    cash.header().set(sypohb::popis, "Úhrada v hotovosti");
    ASSERT_TRUE(saving.save(cash).complete());
    EXPECT_EQ(books.postings(cash.number()), paid) << "saved again, it pays nothing more";
    EXPECT_EQ(books.openRest(sale), 0_d);
}

TEST_F(EditedInvoice, ANewTaxDateMovesThePostingsAndAnEmptyOneUnderNeuctdobrCancelsThem) {
    const DocumentNumber sold = books.write("FV", {{"A1", 2, 200}});
    // Reason and date of the document's postings, each pair once, however many lines share it.
    const auto dates = [&] {
        QStringList seen;
        for (const Record& line : books.unitOf(sold).open(uckohb::table, "doklad").startingWith(sold))
            seen << line[uckohb::pricina] + " " + line[uckohb::datum].toKey();
        seen.removeDuplicates();
        return seen.join(", ");
    };
    ASSERT_EQ(dates(), "A 20260302, B 20260302");

    EditedDocument again(books.unitOf(sold));
    ASSERT_TRUE(readForEditing(again, sold, "FV0100000001"));
    again.header().set(sypohb::phdat, Date(2026, 3, 5));
    ASSERT_TRUE(saving.save(again).complete());
    EXPECT_EQ(dates(), "A 20260305, B 20260305");

    firm.set("NEPLNPHDAT", true, placeOf(again.unit()));
    firm.set("NEUCTDOBR", true, placeOf(again.unit()));
    again.header().set(sypohb::phdat, Date());
    ASSERT_TRUE(saving.save(again).complete());
    EXPECT_EQ(dates(), "");
    // Cancelled lines are filed under the lower-case number, so dates() no longer finds them. They
    // have to be looked for in the whole table.
    int cancelled = 0;
    for (const Record& line : books.unitOf(sold).open(uckohb::table).all())
        if (line[uckohb::doklad].text() == sold.text().toLower() && line[uckohb::zruseno])
            ++cancelled;
    EXPECT_GE(cancelled, 3) << "the lines are kept, cancelled under the document's number in lower case";
}

// Partner and description come from the order, while the account and the due date are those the
// invoice's unit gives a new document. The order's number and amount are left behind.
TEST_F(EditedInvoice, AnInvoiceOfAnOrderStartsFromItsHeader) {
    const DocumentNumber order =
        books.write("OP", {{"A1", 2, 150}}, {.fields = {{sypohb::popis, "Na sklad"}}});
    EditedDocument invoice(books.unit("FV"));
    invoice.impdoklad = order;
    tavelorn::nactinova(invoice);
    const Record& header = invoice.header();
    EXPECT_EQ(header[sypohb::odoklad], order);
    EXPECT_EQ(header[sypohb::prkod], "ALFA");
    EXPECT_EQ(header[sypohb::popis], "Na sklad");
    EXPECT_EQ(header[sypohb::ucetno], "311");
    EXPECT_TRUE(header[sypohb::doklad].isEmpty());
    EXPECT_EQ(header[sypohb::devcastka], 0_d);
    EXPECT_EQ(header[sypohb::spldat], Date(2026, 3, 16));
}

// Both invoices are issued on 10 March. The order delivered on 2 March gives its invoice that day
// as the tax date; the one still waiting has no delivery to go by, so its invoice takes the
// working date.
TEST_F(EditedInvoice, AnInvoiceOfDeliveredGoodsTakesTheDayTheyWentOut) {
    const DocumentNumber delivered = books.write("OP", {{"A1", 2, 150}});
    books.permit(delivered);
    books.deliver(delivered);
    const DocumentNumber waiting = books.write("OP", {{"A2", 1, 150}});
    books.on(Date(2026, 3, 10));
    for (const auto& [order, taxPoint] :
         {std::pair{delivered, Date(2026, 3, 2)}, std::pair{waiting, Date(2026, 3, 10)}}) {
        EditedDocument invoice(books.unit("FV"));
        invoice.impdoklad = order;
        tavelorn::nactinova(invoice);
        EXPECT_EQ(invoice.header()[sypohb::vystdat], Date(2026, 3, 10));
        EXPECT_EQ(invoice.header()[sypohb::phdat], taxPoint) << order;
    }
}

// After the message the header is filled as if no source had been given, and odoklad stays empty
// so that the invoice does not point to a document that does not exist.
TEST_F(EditedInvoice, AMissingSourceLeavesTheUnitsDefaults) {
    EditedDocument invoice(books.unit("FV"));
    invoice.impdoklad = DocumentNumber("OP0199999999");
    user.expect("Hledaný doklad nebo záznam neexistuje");
    tavelorn::nactinova(invoice);
    EXPECT_TRUE(invoice.header()[sypohb::odoklad].isEmpty());
    EXPECT_EQ(invoice.header()[sypohb::ucetno], "311");
}

} // namespace
} // namespace tavelorn

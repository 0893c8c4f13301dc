/*
 * Covers what happens when a service intervention is invoiced or used as the pattern for another
 * one. Intervention types, stored as rows of the SZ01 unit, connect a type code with an invoice
 * series, and the tests vary these rows to see which series is planned, which items are taken and
 * which tax date and posting code the invoice gets. The last test leaves invoicing aside and
 * copies the device, partner and texts of an earlier intervention. Types have to be added before
 * the call that is checked, because the constructor empties the table.
 */
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/filling/document_choice.h"
#include "documents/filling/follow_up.h"
#include "documents/filling/invoice_items.h"
#include "documents/filling/item_target.h"
#include "documents/framework/document_opening.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Service interventions of SZ01, whose types say where and how they are invoiced.
class TakeOverService : public BooksTest {
protected:
    TakeOverService() {
        session().setCurrentUnit("SZ", "01");
        books.write("FP", {{"A1", 20, 100}, {"A2", 20, 100}});
        // The types that a new firm starts with are left out, so that each test names its own.
        Cursor types = books.unitOf(DocumentNumber("SZ0100000000")).open(sztypy::table, "typ");
        for ([[maybe_unused]] const Record& type : types.all())
            types.remove();
    }

    // The series is a module and a unit number in one text: "PP01" is stored as fmodul "PP" and
    // fjednno "01".
    void addType(const QString& typ, const QString& series, bool reprices = false, bool repairDate = false) {
        Cursor types = books.unitOf(DocumentNumber("SZ0100000000")).open(sztypy::table, "typ");
        GuardedTransaction transaction(firm.database());
        MainIns(types, types.newRecord().set({{sztypy::typ, typ},
                                              {sztypy::fmodul, series.left(2)},
                                              {sztypy::fjednno, series.mid(2, 2)},
                                              {sztypy::fprepcenu, reprices},
                                              {sztypy::fpredani, repairDate}}));
        transaction.commit();
    }

    /// An intervention of the type, with A1 invoiced as OPRAVA and A2 as ZARUKA.
    DocumentNumber intervention(const QString& type = "OPRAVA") {
        const DocumentNumber done = books.write("SZ",
                                                {{"A1", 2, 100, "01", {}, {}, {}, {{skpzhb::skp, "OPRAVA"}}},
                                                 {"A2", 1, 100, "01", {}, {}, {}, {{skpzhb::skp, "ZARUKA"}}}},
                                                {.fields = {{sypohb::fdoklad, type}}});
        books.permit(done);
        return done;
    }

    // Builds a fresh FV invoice on each call, so one test can ask again after changing types or
    // settings and compare the answers.
    QStringList invoiced(const DocumentNumber& source) {
        EditedDocument invoice(books.unit("FV"));
        invoice.newCopies();
        ItemTarget target(invoice);
        PLNUCDOKL(target, source);
        QStringList codes;
        for (const Record& row : invoice.items().clone().all())
            codes << row[skuchb::kod];
        return codes;
    }
};

TEST_F(TakeOverService, AnInterventionIsInvoicedWhereItsTypeSays) {
    addType("OPRAVA", "PP01");
    const std::optional<FollowUp> typed =
        planFollowUp(firm.database(), {.source = intervention(), .kind = "UC"});
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->module + typed->unit, "PP01");

    QStringList offered;
    // No row exists for JINY, so the series is put to the callback. It notes what was offered and
    // returns an empty choice, which falls back to FV01.
    const std::optional<FollowUp> untyped = planFollowUp(
        firm.database(),
        {.source = intervention("JINY"), .kind = "UC", .chooseSeries = [&](const QStringList& units) {
             offered = units;
             return QString();
         }});
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->module + untyped->unit, "FV01") << "nothing chosen: the unit's own series";
    EXPECT_EQ(offered, QStringList{"FV01"});
}

TEST_F(TakeOverService, OnlyItemsOfTheTypesThatNameTheInvoiceAreInvoiced) {
    const DocumentNumber done = intervention();
    EXPECT_EQ(invoiced(done), (QStringList{"A1", "A2"})) << "no type names a series: all";
    addType("OPRAVA", "FV01");
    addType("ZARUKA", "PP01");
    // The invoice is in FV01, which only OPRAVA names. A2 is of type ZARUKA, now tied to PP01, and
    // drops out.
    EXPECT_EQ(invoiced(done), QStringList{"A1"});
    // With this setting the types no longer limit the items, so A2 is back although its type still
    // names PP01.
    firm.set("FADLETYPU", true, {.module = "SZ", .unit = "01"});
    EXPECT_EQ(invoiced(done), (QStringList{"A1", "A2"}));
}

TEST_F(TakeOverService, AnInvoiceOfARepairTakesItsTaxDateWhenTheTypeSaysSo) {
    Cursor modules = Unit(firm.database(), Sets{}).open(symods::table, "kod");
    ASSERT_TRUE(modules.seek("SZ"));
    modules.update({{symods::jenpozad, false}});
    const DocumentNumber done = intervention();
    books.redate(done, Date(2026, 2, 25));
    // The source must be in impdoklad before nactinova runs, as that is how the new invoice learns
    // what it is made from. Each call starts a new invoice, so the changed type is seen by the
    // second one.
    const auto taxDate = [&] {
        EditedDocument invoice(books.unit("FV"));
        invoice.impdoklad = done;
        tavelorn::nactinova(invoice);
        return invoice.header()[sypohb::phdat];
    };
    addType("OPRAVA", "FV01");
    EXPECT_EQ(taxDate(), Date(2026, 3, 2));
    Cursor types = books.unitOf(done).open(sztypy::table, "typ");
    types.seek("OPRAVA");
    // The intervention is dated 25 February. Until this flag is set the invoice has its own date,
    // 2 March, and afterwards it takes the date of the intervention.
    types.update({{sztypy::fpredani, true}});
    EXPECT_EQ(taxDate(), Date(2026, 2, 25));
}

TEST_F(TakeOverService, AnInvoiceOfARepairTakesThePostingCodeOfTheTypeThatNamesItsSeries) {
    Cursor modules = Unit(firm.database(), Sets{}).open(symods::table, "kod");
    ASSERT_TRUE(modules.seek("SZ"));
    modules.update({{symods::jenpozad, false}});
    const DocumentNumber done = intervention();
    addType("ZARUKA", "PP01");
    addType("OPRAVA", "FV01");
    Cursor types = books.unitOf(done).open(sztypy::table, "typ");
    // Both types get a code, so the result shows which one was used: the invoice belongs to FV01,
    // which OPRAVA names, and SLUZBY is expected rather than ZAHR.
    for (const auto& [typ, kodp] : {std::pair{"ZARUKA", "ZAHR"}, std::pair{"OPRAVA", "SLUZBY"}}) {
        ASSERT_TRUE(types.seek(typ));
        types.update({{sztypy::kodp, kodp}});
    }
    const auto postingCode = [&] {
        EditedDocument invoice(books.unit("FV"));
        invoice.impdoklad = done;
        tavelorn::nactinova(invoice);
        return QString(invoice.header()[sypohb::kodp]);
    };
    EXPECT_EQ(postingCode(), "SLUZBY") << "the type of the issued invoices, as the unit has no code";
    books.changeUnit("FV", {{syjedn::kodp, "TUZ"}});
    EXPECT_EQ(postingCode(), "TUZ") << "the unit's own code comes first";
}

TEST_F(TakeOverService, AnotherInterventionLendsItsDeviceAndUpToFiveTextsOfEachBlock) {
    const DocumentNumber earlier = books.write(
        "SZ", {},
        {.fields = {{sypohb::kodsest, "PUMPA"}, {sypohb::vcislo, "SN-17"}, {sypohb::prkod, "ALFA"}}});
    Cursor texts = books.unitOf(earlier).open(sydesc::table, "doklad");
    GuardedTransaction transaction(firm.database());
    // Six texts start with A, two have a blank type and one starts with B. Each block has five
    // places in desc: A0 to A4 fill 0 to 4 and A5 is dropped, the blank ones take 5 and 6 and
    // leave 7 empty, and B0 starts the third block at 10.
    for (const QString typ : {"A0", "A1", "A2", "A3", "A4", "A5", "  ", "  ", "B0"})
        MainIns(texts, texts.newRecord().set(
                           {{sydesc::doklad, earlier}, {sydesc::typ, typ}, {sydesc::popis, "text " + typ}}));
    transaction.commit();

    EditedDocument next(books.unitOf(earlier));
    next.header() = openHeaders(next.unit()).newRecord();
    takeOver(next, {.type = "VY"}, earlier);
    EXPECT_EQ(next.header()[sypohb::odoklad], earlier);
    EXPECT_EQ(next.header()[sypohb::kodsest], "PUMPA");
    EXPECT_EQ(next.header()[sypohb::prkod], "ALFA") << "of the same module";
    // The blank types give "text" followed by spaces, which are gone when the text is read back.
    EXPECT_EQ(next.desc.mid(0, 6),
              (QStringList{"text A0", "text A1", "text A2", "text A3", "text A4", "text"}));
    EXPECT_EQ(next.desc[6], "text");
    EXPECT_EQ(next.desc[7], "");
    EXPECT_EQ(next.desc[10], "text B0");
}

} // namespace
} // namespace tavelorn

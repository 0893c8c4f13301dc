// The long texts of service interventions carried into the next year, and the completion date of the
// carried items: what a finished or a done intervention leaves behind, and what a later run writes again.

#include "handles/skcisl.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "maintenance/closing/open_work_test.h"

namespace tavelorn {
namespace {

using testing::Each;

class ServiceDocumentEdges : public OpenWorkTest {
protected:
    ServiceDocumentEdges() {
        books.addItem("M");
        books.addWork("W");
        books.on({2026, 3, 2}).write("FP", {{"M", 10, 20}});
        books.changeUnit("SZ", {{syjedn::omodul, "ID"}});
        tick({"OBJ01SZ01"});
    }
    void carry() const { run("PRENESSERVIS"); }
    DocumentNumber intervention() {
        return books.write(
            "SZ", {{.kod = "W", .mnoz = 1, .price = 500, .fields = {{skpzhb::hlav, true}}}, {"M", 2, 100}});
    }
    void addText(const DocumentNumber& document, const QString& text) {
        books.unitOf(document)
            .open(sydesc::table)
            .insert({{sydesc::doklad, document}, {sydesc::typ, "P"}, {sydesc::popis, text}});
    }
    /// The text of type P of a document in a firm, or "none".
    static QString textOf(Database& firm, const DocumentNumber& document) {
        Cursor texts = Unit(firm, "SZ", "01").open(sydesc::table, "doklad");
        return texts.seek(document, QString("P")) ? texts[sydesc::popis].trimmed() : QString("none");
    }
    bool nextHasHeader(const DocumentNumber& document) const {
        return Unit(next(), "SZ", "01").open(sypohb::table, "doklad").seek(document);
    }
};

// By hand: a finished intervention is passed over whole, its text too; one whose only line is no head line
// carries nothing but its text; an unfinished one carries its header and its text.
TEST_F(ServiceDocumentEdges, CarriesTheTextsOfEveryUnfinishedInterventionAndNoneOfAFinishedOne) {
    const DocumentNumber finished = intervention();
    Cursor headers = books.unitOf(finished).open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(finished));
    headers.update({{sypohb::ukonceno, true}});
    addText(finished, "Hotovo");
    const DocumentNumber done = books.write("SZ", {{"M", 1, 100}});
    addText(done, "Bez hlavní položky");
    const DocumentNumber open = intervention();
    addText(open, "Výměna čerpadla");
    makeNextFirm();

    carry();

    EXPECT_FALSE(nextHasHeader(finished));
    EXPECT_EQ(textOf(next(), finished), "none");
    EXPECT_FALSE(nextHasHeader(done));
    EXPECT_EQ(textOf(next(), done), "Bez hlavní položky");
    EXPECT_TRUE(nextHasHeader(open));
    EXPECT_EQ(textOf(next(), open), "Výměna čerpadla");
}

// By hand: every run writes the closed year's text again over the next year's, so the closed year's later
// wording "Výměna ventilu" replaces what the next year had made of it.
TEST_F(ServiceDocumentEdges, WritesTheTextsAgainOnEveryRun) {
    const DocumentNumber sz = intervention();
    addText(sz, "Výměna čerpadla");
    makeNextFirm();
    carry();
    ASSERT_EQ(textOf(next(), sz), "Výměna čerpadla");

    Cursor old = books.unitOf(sz).open(sydesc::table, "doklad");
    ASSERT_TRUE(old.seek(sz, QString("P")));
    old.update({{sydesc::popis, "Výměna ventilu"}});
    Cursor carried = Unit(next(), "SZ", "01").open(sydesc::table, "doklad");
    ASSERT_TRUE(carried.seek(sz, QString("P")));
    carried.update({{sydesc::popis, "Upraveno v dalším roce"}});

    carry();

    EXPECT_EQ(textOf(next(), sz), "Výměna ventilu");
    Cursor rows = Unit(next(), "SZ", "01").open(sydesc::table, "doklad");
    EXPECT_EQ(rows.startingWith(sz).count(), 1);
}

// By hand: the service unit's closed-period date in the next year, set to 20.12.2026, is the completion
// date of both carried items.
TEST_F(ServiceDocumentEdges, DatesTheCarriedItemsByTheUnitsClosedPeriod) {
    const DocumentNumber sz = intervention();
    books.on({2026, 11, 5}).invoice(sz, {{.line = 1, .mnoz = 2, .price = 0}});
    makeNextFirm();
    Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("SZ", "01"));
    units.update({{syjedn::uzdat, Date(2026, 12, 20)}});

    carry();

    QStringList dates;
    for (const Record& item : Bookkeeper(next()).lines(sz))
        dates << item[skpzhb::datusk].toKey();
    ASSERT_EQ(dates.size(), 2);
    EXPECT_THAT(dates, Each(QString("20261220")));
}

} // namespace
} // namespace tavelorn

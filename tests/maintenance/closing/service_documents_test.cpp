// Unfinished service interventions go on in the next year. Goods that the closed year issued to one come back
// into the closing store "UZ" on the closing internal document, at the value of the line that issued them,
// and wait there for the intervention, the two rows tied by a serial number that is the old item's key.

#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "maintenance/closing/open_work_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const DocumentNumber closingDocument("ID0100000000");

class ServiceDocuments : public OpenWorkTest {
protected:
    ServiceDocuments() {
        books.addItem("M");
        books.addWork("W");
        books.on({2026, 3, 2}).write("FP", {{"M", 10, 20}});
        // Material goes to an intervention on an internal document made from it.
        books.changeUnit("SZ", {{syjedn::omodul, "ID"}});
        tick({"OBJ01SZ01"});
    }
    void carry() const { run("PRENESSERVIS"); }

    DocumentNumber intervention() {
        return books.write(
            "SZ", {{.kod = "W", .mnoz = 1, .price = 500, .fields = {{skpzhb::hlav, true}}}, {"M", 2, 100}});
    }
    /// The live lines of the closing internal document: "M UZ 2 / 40 T #SZ012026000100000002".
    QStringList closingLines() const {
        QStringList found;
        const Unit internal(next(), "ID", "01");
        Cursor serials = internal.open(skschb::table, "cislouc");
        for (const Record& line : internal.open(skuchb::table, "cislouc").startingWith(closingDocument)) {
            if (line[skuchb::zruseno])
                continue;
            serials.seek(line[skuchb::cislouc]);
            found << QString("%1 %2 %3 / %4 %5 #%6")
                         .arg(line[skuchb::kod].trimmed(), line[skuchb::lokace],
                              line[skuchb::mnoz].toString(), line[skuchb::cena].toString(),
                              line[skuchb::skstr] ? "T" : "F", serials[skschb::scislo].trimmed());
        }
        return found;
    }
};

TEST_F(ServiceDocuments, GoodsIssuedToAnUnfinishedInterventionPassThroughTheClosingStore) {
    const DocumentNumber sz = intervention();
    books.on({2026, 11, 5}).invoice(sz, {{.line = 1, .mnoz = 2, .price = 0}});
    ASSERT_THAT(checkBooks(open()), IsEmpty());
    ASSERT_EQ(books.stock("M"), 8_d);
    const QString material = books.lines(sz)[1][skpzhb::cislopz];
    Cursor texts = books.unitOf(sz).open(sydesc::table);
    texts.insert({{sydesc::doklad, sz}, {sydesc::typ, "P"}, {sydesc::popis, "Výměna čerpadla"}});
    makeNextFirm();

    carry();

    Bookkeeper nextBooks(next());
    EXPECT_THAT(nextItems(sz), ElementsAre("VK W 1 po 0 dod 0 uc 0 / 605", "SK M 2 po 2 dod 0 uc 0 / 40"));
    EXPECT_EQ(nextBooks.lines(sz)[1][skpzhb::lokace], "UZ");
    EXPECT_THAT(closingLines(), ElementsAre("M UZ 2 / 40 T #" + material));
    EXPECT_EQ(nextBooks.stock("M", "UZ"), 2_d) << "received into the store for the intervention";
    EXPECT_EQ(nextBooks.header(closingDocument)[sypohb::prkod], "UZAV");
    EXPECT_TRUE(nextBooks.unitOf(sz).open(sydesc::table, "doklad").seek(sz, QString("P")));
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carry();
    EXPECT_THAT(nextItems(sz), ElementsAre("VK W 1 po 0 dod 0 uc 0 / 605", "SK M 2 po 2 dod 0 uc 0 / 40"));
    EXPECT_THAT(closingLines(), ElementsAre("M UZ 2 / 40 T #" + material)) << "a second run changes nothing";
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    nextBooks.on({2027, 1, 12}).deliver(sz, {{1, 2}});
    EXPECT_EQ(nextBooks.stock("M", "UZ"), 0_d) << "and issued to it from there";
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(ServiceDocuments, LeavesAFinishedInterventionAndOneWhoseHeadLineIsDone) {
    const DocumentNumber finished = intervention();
    Cursor headers = books.unitOf(finished).open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(finished));
    headers.update({{sypohb::ukonceno, true}});
    const DocumentNumber done = books.write("SZ", {{"M", 1, 100}});
    makeNextFirm();

    carry();

    EXPECT_FALSE(Unit(next(), "SZ", "01").open(sypohb::table, "doklad").seek(finished));
    EXPECT_FALSE(Unit(next(), "SZ", "01").open(sypohb::table, "doklad").seek(done));
}

TEST_F(ServiceDocuments, IsNotCarriedWithoutAnInternalDocumentUnitToReceiveItsGoods) {
    const DocumentNumber sz = intervention();
    books.on({2026, 11, 5}).invoice(sz, {{.line = 1, .mnoz = 2, .price = 0}});
    makeNextFirm();
    Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
    for (const char* unit : {"01", "02"}) { // a new firm has the vending machines' statements in ID02
        ASSERT_TRUE(units.seek("ID", unit));
        units.remove();
    }

    script.expect("nemá jednotku interních dokladů s účetní jednotkou 01");
    carry();

    EXPECT_FALSE(Unit(next(), "SZ", "01").open(sypohb::table, "doklad").seek(sz));
}

TEST_F(ServiceDocuments, IsNotCarriedForAUnitWhoseRowIsNotTicked) {
    const DocumentNumber sz = intervention();
    Cursor checklist = open().open(checklistTable, "uzakce");
    ASSERT_TRUE(checklist.seek(QString("OBJ01SZ01").leftJustified(14)));
    checklist.update({Change::named("UZSTAV", "NE")});
    makeNextFirm();

    carry();

    EXPECT_FALSE(Unit(next(), "SZ", "01").open(sypohb::table, "doklad").seek(sz));
}

} // namespace
} // namespace tavelorn

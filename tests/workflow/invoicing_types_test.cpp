// The invoicing type of each item of a service job, set at a state. The job's module types: ZARUKA (names no
// invoicing unit) and PLACENA (invoiced by FV 01).

#include "actions_test_set.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "support/user.h"

namespace tavelorn {
namespace {

struct InvoicingTypes : ActionsTest {
    InvoicingTypes() {
        Cursor types = books.unit("SZ").open(sztypy::table);
        types.insert({{sztypy::typ, "ZARUKA"}, {sztypy::popis, "V záruce"}});
        types.insert({{sztypy::typ, "PLACENA"},
                      {sztypy::popis, "Placená"},
                      {sztypy::fmodul, "FV"},
                      {sztypy::fjednno, "01"}});
        job = books.write("SZ", {{"PRACE", 1, 100}, {"PRACE", 2, 100}});
        books.changeHeader(job, {{sypohb::nazev, QString("Alfa Brno")},
                                 {sypohb::popsest, QString("Kotel K-20")},
                                 {sypohb::vcislo, QString("VC-7781")}});
    }

    /// "MNOZ SKP" of each live item.
    QStringList items() const {
        QStringList found;
        for (const Record& item : books.lines(job))
            found << (item[skpzhb::mnoz].toString(0) + " " + QString(item[skpzhb::skp])).trimmed();
        return found;
    }

    DocumentNumber job;
    User user;
};

TEST_F(InvoicingTypes, TheJobIsOnlyShownAndOnlyTypesThatInvoiceAreOffered) {
    Value result;
    user.start([&] { result = Step{job}.run("STNAPLNSKP"); });
    EXPECT_EQ(user.headers("seznam"),
              (QStringList{"Typ", "Lokce", "Kód", "Popis", "Množství", "Jedn.cena", "Typ"}));
    const std::pair<const char*, const char*> shown[]{
        {"nazev", "Alfa Brno"}, {"popsest", "Kotel K-20"}, {"vcislo", "VC-7781"}};
    for (const auto& [box, text] : shown) {
        EXPECT_EQ(user.text(box), text);
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    }
    user.clickCell("seznam", 0, "Jedn.cena").press("ENTER");
    EXPECT_THROW(user.pick("typ", "ZARUKA"), UserFailure) << "a type that names no invoicing unit";
    user.pick("typ", "PLACENA").click("Skončit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    EXPECT_EQ(items(), (QStringList{"1", "2"}));
}

// Nothing chosen: nothing is written, so a quantity that changed meanwhile stays, and the state passes.
TEST_F(InvoicingTypes, NothingChosenWritesNothingAndLetsTheStatePass) {
    Value result;
    user.start([&] { result = Step{job}.run("STNAPLNSKP"); });
    books.change(job, {1}, [](Record& item, int) { item.set(skpzhb::mnoz, 5); });
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(items(), (QStringList{"1", "5"}));
}

// Only the row whose type is chosen is written: the other keeps what was stored meanwhile.
TEST_F(InvoicingTypes, OnlyTheRowsWhoseTypeIsChosenAreWritten) {
    Value result;
    user.start([&] { result = Step{job}.run("STNAPLNSKP"); });
    books.change(job, {0}, [](Record& item, int) { item.set(skpzhb::mnoz, 5); });
    user.clickCell("seznam", 1, "Jedn.cena").press("ENTER").pick("typ", "PLACENA").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(items(), (QStringList{"5", "2 PLACENA"}));
}

} // namespace
} // namespace tavelorn

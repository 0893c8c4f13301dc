// The sample wire works, made as a user would make it today, runs one morning shift on 2 March 2027: every
// plant's foreman records his shift on the plant's page, and the drawing plant's stock is counted afterwards.
// What each save leaves in stock is worked by hand from the sample's opening stock (the table of
// data/samples/drat/README.md).

#include "core/context/session.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "handles/zihani.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include "shift_statements.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class SampleShift : public ShiftGrid {
protected:
    SampleShift() : ShiftGrid(DateTime(Date(2027, 3, 2), 6, 0, 0)) {}

    /// "Uložit" of a piece-rate plant: the shift's wage is confirmed, and each new card is made.
    void saveConfirming(const QString& wage) {
        user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(wage)) << wage.toStdString();
        user.click("OK");
        while (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
    }

    Record statement(TableStem table, int id) const {
        Cursor rows = openTable(table);
        rows.goTo(id);
        return rows.record();
    }

    int statements(TableStem table) const {
        const Unit unit = Unit::current();
        return unit.firm().has(unit.tableName(table)) ? openTable(table).all().count() : 0;
    }

    /// What the layers of a code at a location hold, as "batch quantity", the batches that are used up left
    /// out.
    QStringList batchesOf(const QString& code, const QString& location) const {
        QStringList held;
        for (const QString& layer : books->layers(code, location)) {
            const QString quantity = layer.section(u' ', 0, 0);
            if (quantity != u"0")
                held << layer.section(u'#', 1) + " " + quantity;
        }
        return held;
    }
};

TEST_F(SampleShift, EveryPlantRecordsItsMorningShift) {
    // Drawing: 730 kg of rod 5.50 mm of the batch "C9D |M |" (4,000 kg) into coils of 2.50 mm, paid
    // 730 × 0.40 = 292 Kč. Rod at TA 4,000 - 730 = 3,270.
    shiftOf("TAH");
    drawOnS1({.kind = "V", .diameter = "5,5", .quality = "C9D", .batch = "C9D | M"}, "2,5", "K0500", "1",
             "730");
    saveConfirming("292,00");
    ASSERT_EQ(statements(vykazy::table), 1);
    EXPECT_FALSE(statement(vykazy::table, 1)[vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock("V0550C9D", "TA"), 3270_d);
    EXPECT_EQ(books->stock("H0250K0500TR", "TA"), 730_d);
    user.closeWindow();

    // Annealing: 500 kg of the 1,460 kg of coils 2.00 mm at ZI in the program Z680, whose mark "Z " goes into
    // the batch's text; the coils stay under their code, so ZI holds 960 kg as they were and 500 annealed.
    shiftOf("ZIH");
    user.pick("zihani.program", "Z680");
    into(0, "Typ").pick("druh", "H");
    into(0, "Průměr").press("CTRL+A").type("2");
    into(0, "Návin").pick("navin", "K0800TR");
    into(0, "Provedení").pick("provedeni", "C9D | M | – | TA");
    into(0, "Množství").press("CTRL+A").type("500");
    EXPECT_EQ(user.column("seznam", "Provedení").value(0), "C9D | M | – | TA") << "the row as its list shows it";
    into(0, "kusy").press("CTRL+A").type("1");
    user.pressAccessKey("Uložit");
    ASSERT_EQ(statements(zihani::table), 1);
    EXPECT_FALSE(statement(zihani::table, 1)[zihani::doklad].isEmpty());
    EXPECT_THAT(batchesOf("H0200K0800TR", "ZI"),
                UnorderedElementsAre("C9D       |M |  |TA| 960", "C9D       |M |Z |TA| 500"));
    user.closeWindow();

    // Galvanising: 400 kg of the annealed coils 2.50 mm at ZN, paid 400 × 0.35 = 140 Kč; they come out
    // galvanised under the type's mark ZN, 1,200 - 400 = 800 kg left of the input.
    shiftOf("ZINK");
    user.pick("idruh", "H").retype("iprumer", "2,5").pick("inavin", "K0800TR");
    user.pick("iprovedeni", "C9D | M | Z | TA");
    user.pick("odruh", "H").retype("oprumer", "2,5").pick("onavin", "K0800").pick("otyptahu", "ZINEK");
    typeNumber("odist", "1");
    typeNumber("omnoz", "400");
    saveConfirming("140,00");
    EXPECT_EQ(books->stock("H0250K0800TR", "ZN"), 800_d);
    EXPECT_THAT(batchesOf("H0250K0800ZN", "ZN"), ElementsAre("          |M |Z |ZN| 400"));
    user.closeWindow();

    // Blasting: 300 kg of the 900 kg of galvanised wire 2.00 mm at MO, paid 300 × 0.20 = 60 Kč; it comes
    // back under its code with the finish OT of the type.
    shiftOf("TRYSK");
    user.pick("idruh", "H").retype("iprumer", "2").pick("inavin", "K0800ZN");
    user.pick("iprovedeni", "– | M | Z | ZN");
    user.pick("otyptahu", "OTRYS");
    typeNumber("odist", "1");
    typeNumber("omnoz", "300");
    saveConfirming("60,00");
    EXPECT_EQ(books->stock("H0200K0800ZN", "MO"), 900_d);
    EXPECT_THAT(batchesOf("H0200K0800ZN", "MO"),
                UnorderedElementsAre("          |M |Z |ZN| 600", "          |OT|Z |ZN| 300"));
    user.closeWindow();

    // Outside pickling: 600 kg of the unpickled rod 6.50 mm at MO go to MORIRNA and come back pickled
    // (treatment M2), so MO holds 1,000 - 600 = 400 kg meanwhile and its 1,000 kg again afterwards.
    shiftOf("MORKOOP");
    user.retype("prkod", "MORIRNA").retype("ospz", "1A2 3456").retype("oridic", "Jan Novák");
    into(0, "Průměr").press("CTRL+A").type("6,5");
    into(0, "Jakost").pick("jakost", "SAE1008");
    into(0, "Provedení").pick("provedeni", "SAE1008");
    into(0, "Množství").press("CTRL+A").type("600");
    EXPECT_EQ(user.column("seznam", "Provedení").value(0), "SAE1008");
    into(0, "kusy").press("CTRL+A").type("1");
    user.pressAccessKey("Uložit");
    EXPECT_EQ(books->stock("V0650SAE1008", "MO"), 400_d);
    const DocumentNumber consignment = statement(vykazy::table, statements(vykazy::table))[vykazy::doklad];
    ASSERT_FALSE(consignment.isEmpty());
    user.click("smer").press("RIGHT");
    user.pick("odoklad", consignment.text());
    user.click("inmnoz").press("CTRL+A").type("600").press("TAB");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(batchesOf("V0650SAE1008", "MO"),
                UnorderedElementsAre("SAE1008   |  |  |  | 400", "SAE1008   |M2|  |  | 600"));
    user.closeWindow();

    // Wages: the maintenance hours of a worker, a row without an order.
    shiftOf("MZDY");
    user.pick("tazec", "Kučera Milan").pick("predak", "Svoboda Martin");
    user.retype("iscislo", "Údržba pece").retype("mc", "7,5");
    user.pressAccessKey("Uložit");
    const Record wages = statement(vykazy::table, statements(vykazy::table));
    EXPECT_EQ(wages[vykazy::mch], 7.5_d);
    EXPECT_TRUE(wages[vykazy::doklad].isEmpty());
    user.closeWindow();

    // The coil plant straightens 200 kg of the 800 kg of coils 3.00 mm at TA, paid 200 × 0.30 = 60 Kč.
    shiftOf("KRUH");
    user.pick("stroj", "K1");
    into(0, "Typ").pick("druh", "H");
    into(0, "Průměr").press("CTRL+A").type("3");
    into(0, "Návin/délka").pick("navin", "K0800");
    into(0, "Množství").press("CTRL+A").type("200");
    into(0, "Provedení").pick("jakost", "H | TR | C9D | M | – | TA");
    into(0, "Typ střihu").pick("typtahu", "ROVNANI");
    EXPECT_EQ(user.column("seznam", "Provedení").value(0), "H | TR | C9D | M | – | TA");
    into(0, "Výst.průměr").press("CTRL+A").type("3");
    saveConfirming("60,00");
    // Straightened coils keep their code: the order issues 200 kg and receives them back, so TA holds its
    // 800 kg, 200 of them in the batch of the straightened coils.
    const DocumentNumber straightened = statement(vykazy::table, statements(vykazy::table))[vykazy::doklad];
    ASSERT_FALSE(straightened.isEmpty());
    EXPECT_EQ(books->stock("H0300K0800TR", "TA"), 800_d);
    // Its text is the type of cut and the annealing mark of the batch, here none, which the layer does not
    // keep as a trailing blank.
    EXPECT_THAT(batchesOf("H0300K0800TR", "TA"),
                UnorderedElementsAre("C9D       |M |  |TA| 600", "ROVNANI   | 200"));
    user.closeWindow();

    // The extruder coats 100 kg of 3.60 mm over the 3.00 mm core: 100 × 70.65 / 75.9267 = 93.050 kg of
    // core and 6.950 kg of granulate, paid 100 × 0.55 = 55 Kč.
    shiftOf("EXTR");
    user.pick("tazec", "Marek Jiří");
    cell(0, "Průměr vstupu", "3");
    into(0, "Provedení").type("ZN\n");
    into(0, "Granulát").type("GPE\n");
    cell(0, "Průměr jádra", "3");
    cell(0, "Vnější průměr", "3,6");
    cell(0, "Množství", "100");
    into(0, "Stroj").type("E1\n");
    saveConfirming("55,00");
    EXPECT_EQ(books->stock("H0300K0800ZN", "01"), 906.95_d);
    EXPECT_EQ(books->stock("GPE", "01"), 493.05_d);
    EXPECT_EQ(books->stock("E0360X0300PEZN", "EX"), 100_d);
    user.closeWindow();

    // The mesh plant weaves 100 m of mesh 1,000 mm high of the 2.00 mm wire at SI: 100 × 0.15 × 1000 /
    // 1000 = 15 kg of wire, paid 100 × 0.80 = 80 Kč.
    shiftOf("SIT");
    user.pick("tazec", "Pokorný Josef");
    cell(0, "Průměr vstupu", "2");
    into(0, "Provedení").type("H-ZN\n");
    cell(0, "Výška", "1000");
    cell(0, "Oko", "50");
    cell(0, "Délka", "25");
    cell(0, "Množství", "100");
    into(0, "Stroj").type("R1\n");
    cell(0, "Koeficient", "0,15");
    saveConfirming("80,00");
    EXPECT_EQ(books->stock("H0200K0800ZN", "SI"), 585_d);
    EXPECT_EQ(books->stock("O0200X1000X50X25ZN", "SI"), 100_d);
    user.closeWindow();

    // The drawing plant counts its rod at TA after the shift.
    user.chooseByKeys({"Sklad", "Výroba drátu", "Inventura"});
    user.type("lokace", "TA").press("ENTER");
    user.pick("druh", "Válcovaný drát").press("ENTER");
    user.press("CTRL+A").type("2.3.2027").press("ENTER");
    // The rod of the finish M is one line of 4,000 - 730 = 3,270 kg; 5 kg of it are missing, written off
    // from its one batch.
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("V0550C9D", "V0650SAE1008"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("3270", "3000"));
    user.clickCell("bcmy", 0, "Skutečnost").type("3265").press("ENTER");
    user.pictureOfWindow(inRunFolder("sample_stock_taking.png"));
    user.click("Provést");
    EXPECT_EQ(books->stock("V0550C9D", "TA"), 3265_d);
    EXPECT_EQ(books->stock("V0650SAE1008", "TA"), 3000_d);
    EXPECT_THAT(batchesOf("V0550C9D", "TA"), ElementsAre("C9D       |M |  |  | 3265"));
}

} // namespace
} // namespace tavelorn

/*
 * Types a run into the digital press window and follows it through the save into the record rows,
 * the press's counter row and the order's lines, then back into the totals shown when the order is
 * chosen again. The fixture builds stock, plan and specification first and only then opens the
 * window and chooses the order, so a test starts with the order loaded. The second test covers the
 * refusals, which must leave records and lines as they were.
 */
#include "card_plant.h"
#include "handles/vyspec.h"
#include "handles/vytisk.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// An order K2026-010 of 1,000 plastic cards KPKARTA, printed at TD on the front plastic PVC-LIC with the
/// back plastic of the same code, 200 sheets planned; the press has 500 in stock, and the waste is booked.
struct DigitalPrint : CardPlant {
    DigitalPrint() {
        for (const char* code : {"KPKARTA", "PVC-LIC", "ODPADPLAST1"})
            books.addItem(code);
        books.addLocation("TD");
        books.write("FP", {{"PVC-LIC", 500, 1, "TD"}});
        plastic = books.produce(
            {"KPKARTA", 1000, 0},
            {{.kod = "PVC-LIC", .mnoz = 200, .price = 1, .lokace = "TD", .fields = {{skpzhb::cillok, "TD"}}}});
        const Unit unit = books.unitOf(plastic);
        Cursor headers = openHeaders(unit);
        headers.seek(plastic);
        // The window looks the order up by this serial, so it has to be set before the constructor
        // types it.
        headers.update({{sypohb::vcislo, "K2026-010"}});
        for (const char* type : {"PPLAST", "ZPLAST"})
            unit.open(vyspec::table).insert({{vyspec::doklad, plastic}, {vyspec::typ, type}, {vyspec::kod, "PVC-LIC"}});
        firm.set("ZAPISODPAD", true, {"VY"});
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaindigo", "stkorvaindigo"}); });
        user.type("vcislo", "K2026-010").press("TAB");
    }

    // Takes the rows of the whole unit without filtering by order, so records of another order
    // there would appear too.
    QStringList measures() const {
        QStringList rows;
        for (const Record& row : books.unitOf(plastic).open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0);
        return rows;
    }

    User user;
    DocumentNumber plastic;
};

TEST_F(DigitalPrint, ARunIssuesItsSheetsAndWasteOfThePlannedPlastic) {
    EXPECT_EQ(user.title(), "Spotřeba materiálu na tiskárně INDIGO");
    // The 30 processing minutes become 0.500 on the two overhead lines, 100.00 at 200.00 and 50.00
    // at 100.00; the 6 preparation minutes get a record but add nothing to those lines.
    user.type("rezie0", "30").type("pkons", "40").type("zkons", "35").type("podp", "5").type("pripr", "6");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(measures(), ElementsAre("TD-LIC 40", "TD-RUB 35", "TD-ODPAD1 5", "TD-DOBA 30", "TD-PRIPR 6"));
    const Record run = books.unitOf(plastic).open(vytisk::table).all().records().front();
    EXPECT_EQ(QStringList({run[vytisk::stav], run[vytisk::pkons].toString(0), run[vytisk::zkons].toString(0),
                           run[vytisk::odpad1].toString(0), run[vytisk::lice].toString(0),
                           run[vytisk::ruby].toString(0), run[vytisk::zadaval]})
                  .join(' '),
              "TD 40 35 5 40 35 1-_SPRAVCE");
    // Front and back of one plastic and the waste of a plastic card issue one line of 40 + 35 + 5.
    EXPECT_THAT(items(plastic), ElementsAre("PVC-LIC 80.000 1.00 80.00", "KPKARTA 1000.000 0.00 0.00 příjem",
                                            "3-11 0.500 200.00 100.00", "3-01 0.500 100.00 50.00",
                                            "ODPADPLAST1 5.000 1.00 5.00 příjem"));

    // The totals are read for an order when it is chosen, so it is chosen again after the save.
    user.type("vcislo", "K2026-010").press("TAB");
    EXPECT_EQ(user.text("pkons1"), "40");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    user.picture(inRunFolder("indigo.png"));
}

TEST_F(DigitalPrint, ARunWithoutSheetsOrTimeIsRefused) {
    user.type("pkons", "-1").press("TAB").sees("Hodnota musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "pkons");
    // Time and sheets are both zero here; the save checks the time first, so its message comes
    // before the one about the sheets.
    user.type("pkons", "0").pick("smena", "R").click("Uložit").sees("Není zadána doba zpracování.").click("OK");
    user.type("rezie0", "10").click("Uložit").sees("Je třeba zadat počet potuštěných šitů.").click("OK");
    EXPECT_THAT(measures(), ElementsAre());
    EXPECT_EQ(items(plastic).size(), 2);
}

} // namespace
} // namespace tavelorn

// The outside blasting plant's page: rod sent out under one shipment number with its delivery note, and
// received back, never more than was sent.

#include "core/context/unit.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "plant_pages.h"
#include "platform/values/clock.h"
#include "support/pdf_text.h"
#include "wire/statements/material_lists.h"

namespace tavelorn {
namespace {

class OutsideBlasting : public PlantPages {
protected:
    void enterBatch(int row, const QString& weight) {
        user.clickCell("seznam", row, "Průměr").press("CTRL+A").type("5,5");
        user.clickCell("seznam", row, "Jakost").pick("jakost", "C9D");
        user.clickCell("seznam", row, "Provedení").pick("provedeni", readableBatch(rodBatch));
        user.clickCell("seznam", row, "Množství").press("CTRL+A").type(weight);
        user.clickCell("seznam", row, "kusy");
        if (user.isAsked("Uvedené množství není k dispozici"))
            user.press("ENTER");
        user.press("CTRL+A").type("1");
    }

    void dispatch() {
        open();
        header("ETR1");
        user.retype("prkod", "MORIRNA").retype("ospz", "1A2 3456").retype("oridic", "Jan Novák");
        enterBatch(0, "400");
        enterBatch(1, "300");
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        for (const Record& row : openTable(vykazy::table).all())
            rows.push_back(row);
        return rows;
    }

    Record headOf(const DocumentNumber& order) {
        for (const Record& item : books->lines(order)) {
            if (item[skpzhb::hlav])
                return item;
        }
        return {};
    }

    /// Chooses the order to receive from and types what came back, as the foreman does.
    void receive(const DocumentNumber& order, const QString& kilograms) {
        user.pick("odoklad", order.text());
        user.click("inmnoz").press("CTRL+A").type(kilograms).press("TAB");
    }

    Cursor vehicles() { return Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo"); }
};

// Two batches of 400 and 300 kg: one shipment number for both, each an order that issues its batch and
// waits for the rod with the treatment MC; the delivery note prints the consignment and whom it goes to.
TEST_F(OutsideBlasting, AConsignmentGoesUnderOneShipmentNumber) {
    books->addPartner("MORIRNA", {{obprtn::nazev, "Mořírna Pod Hájem s.r.o."},
                                  {obprtn::ulice, "Za Tratí 7"},
                                  {obprtn::psc, "789 01"},
                                  {obprtn::mesto, "Zábřeh"}});
    dispatch();
    user.picture(inRunFolder("outside-blasting.png"));
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    const QString shipment = rows[0][vykazy::zakazka];
    EXPECT_EQ(shipment.size(), 8);
    EXPECT_EQ(rows[1][vykazy::zakazka], shipment);
    const Decimal weights[] = {400, 300};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row][vykazy::ikod], rod);
        EXPECT_EQ(rows[row][vykazy::predak], "MORIRNA");
        EXPECT_EQ(rows[row].padded(vykazy::oscislo).left(20), "C9D       |MC|  |  |");
        const DocumentNumber order = rows[row][vykazy::doklad];
        ASSERT_FALSE(order.isEmpty());
        const Record header = books->header(order);
        EXPECT_EQ(header[sypohb::ksymbol], shipment);
        EXPECT_EQ(header[sypohb::fob], "1A2 3456");
        EXPECT_EQ(header[sypohb::prkod], "MORIRNA");
        // The driver is not the location that receives the rod.
        EXPECT_EQ(header[sypohb::dolokace], "01");
        const Record head = headOf(order);
        EXPECT_EQ(head[skpzhb::mnobje], weights[row]);
        EXPECT_EQ(head[skpzhb::mnpovo], Decimal(0));
    }
    EXPECT_EQ(books->stock(rod), Decimal(300));

    user.click("Command1");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString file = inRunFolder("VYDODL01.pdf");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString text = pdfText(file, true);
    EXPECT_THAT(text.toStdString(), testing::HasSubstr(("zásilka č. " + shipment).toStdString()));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("1A2 3456"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Jan Novák"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("700,000"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Počet položek: 2"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Mořírna Pod Hájem s.r.o."));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Za Tratí 7"));
    // A second save sends nothing again.
    user.click("Uložit");
    EXPECT_EQ(statements().size(), 2u);
}

// Worked by hand: the plate 1A2 3456 is no device yet, so the save records it with its driver, this login and
// today's date; a plate recorded before (7B8 9012, by JINY, with its description), typed for the same
// consignment and saved again, takes only the new driver.
TEST_F(OutsideBlasting, TheVehicleIsRecordedAsADeviceUnderItsWholePlate) {
    books->addPartner("MORIRNA");
    vehicles().insert({{szcisl::vcislo, "7B8 9012"},
                       {szcisl::popis, "Tatra 815"},
                       {szcisl::prodal, "Petr Dvořák"},
                       {szcisl::zadaval, "JINY"},
                       {szcisl::datzada, DateTime(Date(2025, 1, 5), 8)}});
    dispatch();
    user.click("Uložit");
    Cursor recorded = vehicles();
    ASSERT_TRUE(recorded.seek(QString("1A2 3456")));
    EXPECT_EQ(recorded[szcisl::prodal], "Jan Novák");
    EXPECT_EQ(recorded[szcisl::zadaval], session().gaktjmeno);
    EXPECT_EQ(DateTime(recorded[szcisl::datzada]).date(), Clock::today());
    EXPECT_FALSE(recorded.seek(QString("1A2"))) << "found by the whole plate only";
    // A save that sends nothing more still records the vehicle.
    user.retype("ospz", "7B8 9012").click("Uložit");
    recorded = vehicles();
    ASSERT_TRUE(recorded.seek(QString("7B8 9012")));
    EXPECT_EQ(recorded[szcisl::prodal], "Jan Novák");
    EXPECT_EQ(recorded[szcisl::popis], "Tatra 815");
    EXPECT_EQ(recorded[szcisl::zadaval], "JINY");
    EXPECT_EQ(recorded[szcisl::datzada], DateTime(Date(2025, 1, 5), 8));
    int rows = 0;
    for ([[maybe_unused]] const Record& row : vehicles().all())
        rows += QString(row[szcisl::vcislo]).trimmed() == u"7B8 9012";
    EXPECT_EQ(rows, 1);
}

// 400 kg went out: 500 cannot come back, 250 can, and then no more than the 150 still to come. The window
// stays open for the next receipt.
TEST_F(OutsideBlasting, AReceiptTakesNoMoreThanWasSent) {
    dispatch();
    user.click("Uložit");
    const DocumentNumber order = statements()[0][vykazy::doklad];
    // With the last dispatch loaded, a receipt is still a row of its own.
    user.click("<");
    user.click("smer").press("RIGHT");
    receive(order, "500");
    user.sees("Je možné přijmout nejvýše 400 kg.").press("ENTER");
    user.press("CTRL+A").type("250").press("TAB");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][vykazy::id], Decimal(0));
    EXPECT_EQ(rows[2][vykazy::ikod], order.text());
    EXPECT_EQ(rows[2][vykazy::omnoz], Decimal(250));
    EXPECT_EQ(rows[1][vykazy::ikod], rod);
    EXPECT_EQ(rows[1][vykazy::omnoz], Decimal(300));
    EXPECT_EQ(books->stock(rod), Decimal(550));
    EXPECT_EQ(headOf(order)[skpzhb::mnobje], Decimal(150));

    receive(order, "200");
    user.sees("Je možné přijmout nejvýše 150 kg.").press("ENTER");
    user.press("CTRL+A").type("0").press("TAB");
    user.click("Uložit").sees("Je třeba zadat hmotnost výstupu").press("ENTER");
    EXPECT_EQ(statements().size(), 3u);
    EXPECT_EQ(books->stock(rod), Decimal(550));
    EXPECT_THAT(user.windows(), testing::Contains("Výrobní operace"));
}

// An empty date, a diameter of 100 mm, more than the batch holds: told, nothing sent, the grid kept.
TEST_F(OutsideBlasting, BadInputIsToldAndSendsNothing) {
    const struct {
        QString date;
        QString diameter;
        QString weight;
        QString told;
    } cases[] = {
        {"", "5,5", "400", "Je třeba zadat datum"},
        {"2.3.2026", "100", "400", "Průměr musí být menší než 100 mm."},
        {"2.3.2026", "5,5", "1000,5", "Uvedené množství není k dispozici"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told.toStdString());
        open();
        header("ETR1", each.date);
        enterBatch(0, each.weight);
        if (each.diameter != u"5,5")
            user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type(each.diameter);
        user.click("Uložit").sees(each.told).press("ENTER");
        EXPECT_EQ(rowsOf(vykazy::table), 0);
        EXPECT_NE(user.column("seznam", "Množství")[0], "0,000");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
    EXPECT_EQ(books->stock(rod), Decimal(1000));
}

// Two batches of one consignment from the same layer take together no more than it holds.
TEST_F(OutsideBlasting, BatchesOfOneConsignmentShareTheirLayer) {
    open();
    header("ETR1");
    enterBatch(0, "600");
    enterBatch(1, "500");
    user.click("Uložit").sees("Uvedené množství není k dispozici").press("ENTER");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    EXPECT_EQ(books->stock(rod), Decimal(1000));
}

} // namespace
} // namespace tavelorn

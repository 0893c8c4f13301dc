// The item entry at a state: its buttons as the window lists them, and an item refused for want of a
// customer.

#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szstav.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

class ItemEntryButtons : public testing::Test {
protected:
    ItemEntryButtons() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("CERPADLO", {{skcisl::serno, true}});
        service_desk::addRepairWork(books);
        // The diagnosis is done once it is entered, and asks for the items then.
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        states.seek(QString("DIAGNOSTIKA"));
        states.update({{state_definition::vykonej, "STZADEJPOL"}, {state_definition::prubezne, false}});
    }

    DocumentNumber job(const QString& model = "KAVOVAR") {
        return books.write("SZ", {},
                           {.fields = {{sypohb::kodsest, model},
                                       {sypohb::popsest, "Kávovar X200"},
                                       {sypohb::vcislo, "KV-001"},
                                       {sypohb::zodpoved, "NOVAK"}}});
    }

    /// Moves the register's first document on to the diagnosis through the state-change window.
    void diagnose() {
        user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
        user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    }

    QString history(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed();
        return rows.join(' ');
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ItemEntryButtons, TheWindowsButtonsAreCaptionedAsListed) {
    job();
    diagnose();
    const struct {
        const char* control;
        const char* caption;
    } buttons[] = {
        {"vloz", "Vlož"}, {"edituj", "Edituj"}, {"zrus", "Zruš"}, {"uloz", "Ulož"}, {"konec", "Skončit"}};
    for (const auto& [control, caption] : buttons)
        EXPECT_EQ(user.text(control).remove(u'&'), caption) << control;
    user.click("konec").sees("se nepodařilo změnit").click("OK");
}

// The device is known, the customer is not: no item, and the user is told why. The message is the one that
// names the customer of the intervention; the general one speaks of production and would mislead a
// service technician.
TEST_F(ItemEntryButtons, AnItemNeedsTheCustomer) {
    const DocumentNumber document = job();
    books.changeHeader(document, {{sypohb::prkod, ""}});
    diagnose();
    user.click("vloz").sees(messageText("POLOZKY", 168)).click("OK");
    EXPECT_FALSE(user.title().startsWith("Detail"));
}

} // namespace
} // namespace tavelorn

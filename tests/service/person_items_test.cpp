// The items of a service intervention that stand for persons on a course: each person entered on the item's
// page "Kontakt" is kept in the stock set's table of persons, and only once the intervention is saved.

#include "handles/skcisl.h"
#include "handles/skpzde.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "service/items/person_item.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class PersonItems : public testing::Test {
protected:
    PersonItems() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KURZ", {{skcisl::mjedn, "os"}, {skcisl::popis, "Kurz svářeče"}});
        books.addItem("OSVIT", {{skcisl::mjedn, "OS"}, {skcisl::popis, "Osvitová jednotka"}});
        books.write("FP", {{"KURZ", 10, 1000}, {"OSVIT", 5, 300}});
        books.addSalePrice("KURZ", 2500);
        books.addSalePrice("OSVIT", 450);
        firm.unit("SZ")
            .open(szcisl::table)
            .insert({{szcisl::vcislo, "SV-7"},
                     {szcisl::kod, "KURZ"},
                     {szcisl::popis, "Svařovací kurz"},
                     {szcisl::prkod, "ALFA"}});
        firm.set("POLWDNO", "P1", {"SZ"});
    }

    void newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "SV-7").press("TAB");
    }

    /// Enters a person on the course through page "Kontakt", which the code of a person turns to.
    void typePerson(const QString& first, const QString& surname, const QString& title,
                    const QString& birth) {
        user.type("kod", "KURZ").press("TAB");
        typeContact(first, surname, title, birth);
    }

    void typeContact(const QString& first, const QString& surname, const QString& title,
                     const QString& birth) {
        for (const auto& [control, text] : {std::pair{"jmeno", first}, std::pair{"prijmeni", surname},
                                            std::pair{"titul", title}, std::pair{"rc", birth}}) {
            user.tabTo(control).press("CTRL+A").press("DELETE");
            if (!text.isEmpty())
                user.type(text);
        }
        user.retype("tel", "777 100 200")
            .retype("email", "jan@alfa.cz")
            .retype("cert", "C-15/2026")
            .press("TAB");
    }

    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    /// The live person rows of the stock set, in the order of their keys.
    std::vector<Record> persons() {
        const Unit unit = firm.unit("SZ");
        std::vector<Record> rows;
        if (!unit.firm().has(personTableName(unit)))
            return rows;
        for (const Record& row : unit.firm().open(personTableName(unit), "KRODKAZ").all())
            if (!row[skpzde::zruseno])
                rows.push_back(row);
        return rows;
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Goods have no page of a person: the tab shows only for the item of a person.
TEST_F(PersonItems, GoodsHaveNoPersonPage) {
    newIntervention();
    user.click("Vlož").type("kod", "OSVIT").press("TAB");
    EXPECT_THROW(user.page("Kontakt"), UserFailure) << "goods have no person to show";
    user.retype("kod", "KURZ").press("TAB");
    EXPECT_TRUE(user.isVisible("jmeno"));
    user.click("Skončit");
}

// Two persons saved in a row from one window: each item is named after its person and carries the birth
// number and a key of its own, and the second starts from the first one's page.
TEST_F(PersonItems, APersonIsSavedWithItsItemAndTheDocument) {
    newIntervention();
    user.click("Vlož");
    EXPECT_FALSE(user.isVisible("serc"));
    EXPECT_FALSE(user.isVisible("rozkad"));
    EXPECT_FALSE(user.isVisible("jmeno")) << "no person before the code says so";
    typePerson("Jan", "Novák", "Ing.", "8001011234");
    user.picture(inRunFolder("si/szpolp1_first.png"));
    EXPECT_FALSE(user.isVisible("popis")) << "the person's name is the description";
    EXPECT_EQ(user.text("typzk"), "Stupeň 2 a 3");
    EXPECT_EQ(user.text("rc"), "800101/1234");
    user.click("Opakovaná").click("Nerozhodnuto").check("kurz");
    user.picture(inRunFolder("si/szpolp1_kontakt.png"));
    user.page("Cena").picture(inRunFolder("si/szpolp1_cena.png"));
    user.page("Plnění").picture(inRunFolder("si/szpolp1_plneni.png"));
    EXPECT_FALSE(user.isVisible("krodkaz"));
    user.click("Ulož");
    EXPECT_TRUE(persons().empty()) << "nothing is written before the document is saved";

    user.type("kod", "KURZ").press("TAB");
    EXPECT_EQ(user.text("jmeno"), "Jan") << "the next person starts from the one before";
    EXPECT_EQ(user.text("typzk"), "Stupeň 2 a 3");
    typeContact("Eva", "Malá", "", "");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();

    const Record first = books.request(job, 0), second = books.request(job, 1);
    EXPECT_EQ(first[skpzhb::popis], "Jan Novák , Ing.");
    EXPECT_EQ(second[skpzhb::popis], "Eva Malá");
    EXPECT_EQ(first[skpzhb::akod], "800101/1234");
    EXPECT_EQ(second[skpzhb::akod], "") << "no birth number typed";
    const QString firstKey = first[skpzhb::krodkaz], secondKey = second[skpzhb::krodkaz];
    EXPECT_TRUE(firstKey.startsWith('_') && firstKey.size() == 10);
    EXPECT_NE(firstKey, secondKey);

    const std::vector<Record> rows = persons();
    ASSERT_EQ(rows.size(), 2u);
    const Record& jan = rows[0][skpzde::krodkaz] == firstKey ? rows[0] : rows[1];
    EXPECT_EQ(jan[skpzde::vcislo], "SV-7");
    EXPECT_EQ(jan[skpzde::prijmeni], "Novák");
    EXPECT_EQ(jan[skpzde::rodnec], "800101/1234");
    EXPECT_EQ(jan[skpzde::email], "jan@alfa.cz");
    EXPECT_EQ(jan[skpzde::cert], "C-15/2026");
    EXPECT_EQ(jan[skpzde::typzk], 2_d);
    EXPECT_EQ(jan[skpzde::typcert], 3_d);
    EXPECT_TRUE(jan[skpzde::kurz]);

    // Opened again, the item shows its person.
    user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail");
    EXPECT_EQ(user.text("prijmeni"), "Novák");
    EXPECT_EQ(user.text("typzk"), "Opakovaná");
    EXPECT_TRUE(user.isReadOnly("prijmeni") || !user.isEnabled("prijmeni"));
}

// An intervention closed without saving leaves no person behind, though its items were saved in their
// window.
TEST_F(PersonItems, ADiscardedDocumentLeavesNoPerson) {
    newIntervention();
    user.click("Vlož");
    typePerson("Jan", "Novák", "", "8001011234");
    user.click("Ulož").click("Skončit");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    EXPECT_TRUE(persons().empty());
}

// A person whose item is cancelled is cancelled with it when the intervention is saved, and not before.
TEST_F(PersonItems, ACancelledItemCancelsItsPerson) {
    newIntervention();
    user.click("Vlož");
    typePerson("Jan", "Novák", "", "8001011234");
    user.click("Ulož");
    typePerson("Eva", "Malá", "", "8555051234");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    ASSERT_EQ(persons().size(), 2u);
    const QString kept = books.request(job, 1)[skpzhb::krodkaz];

    user.pickRow("doklady", 0).click("Detail").click("Opravit");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    EXPECT_EQ(persons().size(), 2u) << "the cancel waits for the save";
    user.click("Uložit");
    const std::vector<Record> rows = persons();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][skpzde::krodkaz], kept);
}

// Only a unit of measure in small letters makes a person: "OS" is a piece of goods, priced and described.
TEST_F(PersonItems, OnlyASmallLetterUnitMakesAPerson) {
    newIntervention();
    user.click("Vlož").type("kod", "OSVIT").press("TAB");
    EXPECT_TRUE(user.isVisible("popis"));
    EXPECT_FALSE(user.isVisible("jmeno"));
    EXPECT_TRUE(user.isVisible("djcena")) << "the price page is shown";
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    EXPECT_EQ(books.request(job)[skpzhb::popis], "Osvitová jednotka");
    EXPECT_TRUE(books.request(job)[skpzhb::krodkaz].isEmpty());
    EXPECT_TRUE(persons().empty());

    // The table is made once, on the first opening, with the fields that the window only creates.
    const Unit unit = firm.unit("SZ");
    ASSERT_TRUE(unit.firm().has(personTableName(unit)));
    const Record blank = unit.firm().open(personTableName(unit)).newRecord();
    EXPECT_TRUE(blank.has(skpzde::procpr));
}

} // namespace
} // namespace tavelorn

// The page "Kontakt" of a service item that stands for a person on a course: the widths of its boxes, the
// person changed on a saved item, a person that another user removed meanwhile, and a save that the unit
// refuses.

#include "handles/skcisl.h"
#include "handles/skpzde.h"
#include "handles/skpzhb.h"
#include "handles/szcisl.h"
#include "platform/formula/registry.h"
#include "service/items/person_item.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace tavelorn {
namespace {

class PersonContact : public testing::Test {
protected:
    PersonContact() {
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

    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    /// A person on the course typed on page "Kontakt", which the code of a person turns to.
    void typePerson(const QString& first, const QString& surname, const QString& title) {
        user.type("kod", "KURZ").press("TAB");
        user.retype("jmeno", first).retype("prijmeni", surname);
        if (!title.isEmpty())
            user.retype("titul", title);
        user.retype("rc", "8001011234").press("TAB");
    }

    /// The live person rows of the stock set.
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

// The names take as many characters as the page's table gives them, and a new person starts with exam type
// 6, no certificate type and no course.
TEST_F(PersonContact, TheBoxesTakeTheirWidthsAndANewPersonStartsAtExamTypeSix) {
    newIntervention();
    user.click("Vlož").type("kod", "KURZ").press("TAB");
    EXPECT_EQ(user.text("typzk"), "Stupeň 2 a 3");
    EXPECT_EQ(user.text("typcert"), "") << "no certificate type chosen";
    EXPECT_FALSE(user.isChecked("kurz"));
    user.sees("Jméno").sees("Příjmení").sees("Titul").sees("RČ").sees("Telefon").sees("Email");
    user.sees("Č.certifikátu").sees("Typ certifikátu").sees("Účast na kurzu");
    expectBoxesTakeTheirWidths(user, {{"jmeno", 15, "Maximiliánka Ev"},
                                      {"prijmeni", 20, "Dvořáková-Štěpánková"},
                                      {"titul", 15, "Ing. et Ing. Dr"}});
    user.click("Skončit").closeWindow();
    if (user.isAsked("Opravdu chcete skončit bez uložení?"))
        user.click("OK");
}

// The phone, e-mail and certificate are kept within the widths of their fields: a text one over is refused
// in its box or cut at the store, never written whole.
TEST_F(PersonContact, ThePhoneMailAndCertificateAreKeptWithinTheirFields) {
    struct Box {
        const char* box;
        Field<QString> field;
        int width;
    };
    const Box boxes[] = {
        {"tel", skpzde::telefon, 30}, {"email", skpzde::email, 50}, {"cert", skpzde::cert, 20}};
    newIntervention();
    user.click("Vlož");
    typePerson("Jan", "Novák", "");
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.box);
        const QString over = QString("1234567890").repeated(6).left(box.width + 1);
        user.retype(box.box, over).press("TAB");
        if (user.notice().contains(QString("Nejvyšší počet znaků je %1").arg(box.width)))
            user.retype(box.box, over.left(box.width)).press("TAB");
    }
    user.click("Ulož").click("Skončit");
    save();
    const std::vector<Record> rows = persons();
    ASSERT_EQ(rows.size(), 1u);
    for (const Box& box : boxes)
        EXPECT_EQ(rows[0][box.field], QString("1234567890").repeated(6).left(box.width)) << box.box;
}

// A saved person changed on its item keeps its key and its one row, which takes the new name; the item's
// description follows, and the item turned to goods shows its price page and description again.
TEST_F(PersonContact, APersonChangedOnItsItemIsRewrittenInItsOwnRow) {
    newIntervention();
    user.click("Vlož");
    typePerson("Jan", "Novák", "Ing.");
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    const QString key = books.request(job)[skpzhb::krodkaz];
    ASSERT_EQ(persons().size(), 1u);

    user.pickRow("doklady", 0).click("Detail").click("Opravit");
    user.pickRow("polozky", 0).click("Edituj");
    EXPECT_FALSE(user.isReadOnly("prijmeni"));
    EXPECT_TRUE(user.isEnabled("typzk"));
    EXPECT_EQ(user.text("jmeno"), "Jan");
    user.retype("prijmeni", "Dvořák").tabTo("titul").press("CTRL+A").press("DELETE");
    user.click("Doplňková");
    user.click("Ulož").click("Uložit");

    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::krodkaz], key);
    EXPECT_EQ(item[skpzhb::popis], "Jan Dvořák") << "without a title the description ends with the surname";
    const std::vector<Record> rows = persons();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][skpzde::krodkaz], key);
    EXPECT_EQ(rows[0][skpzde::prijmeni], "Dvořák");
    EXPECT_EQ(rows[0][skpzde::titul], "");
    EXPECT_EQ(rows[0][skpzde::typzk], 5_d);
}

// A person whose row another user removed meanwhile: the item opens with an empty page "Kontakt" at exam
// type 6, which a window that only shows the item does not let the user change.
TEST_F(PersonContact, AnItemWhosePersonWasRemovedShowsAnEmptyPage) {
    newIntervention();
    user.click("Vlož");
    typePerson("Jan", "Novák", "");
    user.click("Opakovaná").click("Ulož").click("Skončit");
    save();
    {
        const Unit unit = firm.unit("SZ");
        Cursor rows = unit.firm().open(personTableName(unit), "KRODKAZ");
        ASSERT_TRUE(rows.top());
        rows.remove();
    }
    user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail");
    EXPECT_TRUE(user.isVisible("jmeno")) << "the item of a person shows its page";
    EXPECT_EQ(user.text("jmeno"), "");
    EXPECT_EQ(user.text("prijmeni"), "");
    EXPECT_EQ(user.text("rc").remove('/').trimmed(), "");
    EXPECT_EQ(user.text("typzk"), "Stupeň 2 a 3");
    EXPECT_FALSE(user.isEnabled("typzk"));
}

// A save that the unit's PREDULPOL refuses writes no person; the page keeps what was typed for the next try.
TEST_F(PersonContact, ARefusedSaveWritesNoPersonAndKeepsThePage) {
    registry().routine("NEUKLADAT", [](const QString&) { return QString(); });
    firm.set("PREDULPOL", "NEUKLADAT", {"SZ"});
    newIntervention();
    user.click("Vlož");
    typePerson("Eva", "Malá", "");
    user.click("Ulož");
    EXPECT_EQ(user.text("prijmeni"), "Malá");
    EXPECT_EQ(user.text("rc"), "800101/1234");
    firm.set("PREDULPOL", "", {"SZ"});
    user.retype("kod", "OSVIT").press("TAB");
    EXPECT_TRUE(user.isVisible("popis")) << "goods show their description again";
    EXPECT_TRUE(user.isVisible("djcena")) << "and their price page";
    user.click("Ulož").click("Skončit");
    const DocumentNumber job = save();
    EXPECT_EQ(books.request(job)[skpzhb::kod], "OSVIT");
    EXPECT_TRUE(persons().empty());
}

// The first opening of the window in a stock set without its table of persons makes it: the fields in their
// order, each once, in the types and widths that readers of the file rely on, with its two tags.
TEST_F(PersonContact, TheFirstOpeningMakesTheTableOfPersonsAsReadersExpectIt) {
    const Unit unit = firm.unit("SZ");
    ASSERT_FALSE(unit.firm().has(personTableName(unit)));
    newIntervention();
    user.click("Vlož").click("Skončit");
    ASSERT_TRUE(unit.firm().has(personTableName(unit)));
    const Cursor table = unit.firm().open(personTableName(unit));
    const auto fields = table.shape()->structure()->fields();
    QStringList shapes;
    for (const FieldDefinition& field : fields)
        shapes << QString("%1 %2 %3,%4")
                      .arg(field.name)
                      .arg(QChar(char(field.type)))
                      .arg(field.width)
                      .arg(field.decimals);
    const QStringList expected{"KRODKAZ C 20,0", "VCISLO C 32,0", "JMENO C 20,0",    "PRIJMENI C 30,0",
                               "TITUL C 15,0",   "RODNEC C 11,0", "TELEFON C 30,0",  "EMAIL C 50,0",
                               "CERT C 20,0",    "TYPZK N 1,0",   "PROTOKOL C 20,0", "TESTPR C 20,0",
                               "TESTTE C 20,0",  "TESTSP C 20,0", "PROCPR N 6,2",    "PROCCE N 6,2",
                               "ZKOUSKA N 1,0"};
    EXPECT_EQ(shapes.mid(0, expected.size()), expected) << shapes.join(" | ").toStdString();
    for (const QString name : {"TYPCERT", "KURZ"}) {
        const auto named = std::count_if(fields.begin(), fields.end(),
                                         [&](const FieldDefinition& field) { return field.name == name; });
        EXPECT_EQ(named, 1) << name.toStdString();
    }
    EXPECT_TRUE(table.hasTag("KRODKAZ"));
    EXPECT_TRUE(table.hasTag("VCISLO"));
    user.closeWindow();
    if (user.isAsked("Opravdu chcete skončit bez uložení?"))
        user.click("OK");
}

} // namespace
} // namespace tavelorn

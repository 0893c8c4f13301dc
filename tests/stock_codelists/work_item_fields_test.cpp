#include "handles/vkcisl.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct WorkItemFields : EditorsTest {
    WorkItemFields() : EditorsTest(registerStockCodeLists) {}
    User& addWorkItem() { return user.choose("Číselníky", "Skladové", "Výkony").click("Nový"); }

    /// Types one character more than the field holds: it is cut off as it is typed, or refused while the box
    /// keeps it, and then what fits is typed.
    void typeOneTooMany(const QString& field, const QString& typed, const QString& fits) {
        SCOPED_TRACE(field.toStdString());
        user.type(field, typed).press("TAB");
        if (user.isAsked(QString("Nejvyšší počet znaků je %1").arg(fits.size())))
            user.click("OK");
        if (user.text(field) != fits) {
            EXPECT_EQ(user.focus(), field) << "a value longer than the field is let through";
            user.type(field, fits).press("TAB");
        }
        EXPECT_EQ(user.text(field), fits);
    }
    Cursor items = openTable(vkcisl::table, "kod");
};

// The work item's five pages with the check boxes and buttons that its table gives them; the description up
// to 50, the long description up to 200 and the bar code up to 16; the code is typed only for a new row.
TEST_F(WorkItemFields, KeepTheirPagesCaptionsAndWidths) {
    addWorkItem();
    EXPECT_EQ(user.title(), "Definice položky číselníku výkonů");
    EXPECT_TRUE(user.isEnabled("kod"));
    user.sees("Aktuální položka číselníku");
    const QString fifty(50, u'p'), twoHundred(200, u'd');
    user.type("kod", "montaz").pick("kodz", "SLUZBY");
    typeOneTooMany("popis", fifty + "X", fifty);
    typeOneTooMany("dpopis", twoHundred + "X", twoHundred);
    user.page("Ceny").sees("Prodejní cena brána včetně DPH");
    for (const char* button : {"Nová PC", "Upravit PC", "Zrušit PC", "Nová ZC", "Upravit ZC", "Zrušit ZC"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    user.page("Slevy").sees("Neslevňovat v rámci dokl. slevy");
    user.page("Jiná specifikace").sees("Změna účetní strany");
    typeOneTooMany("eankod", "8594000000000017", "8594000000000017");
    typeOneTooMany("eankod", "85940000000000178", "8594000000000017");
    user.page("Ostatní");
    user.page("Základní informace").click("Přidej");
    ASSERT_TRUE(items.seek("MONTAZ"));
    EXPECT_EQ(items[vkcisl::popis], fifty);
    EXPECT_EQ(items[vkcisl::dpopis], twoHundred);
    EXPECT_EQ(items[vkcisl::eankod], "8594000000000017");
    user.pick("polozky", "MONTAZ").click("Opravit");
    EXPECT_FALSE(user.isEnabled("kod"));
}

// The discount page offers, as the price page does, a new row, its edit and its cancelling for the sales
// discounts and for the customers' discounts.
TEST_F(WorkItemFields, TheDiscountPageHasTheButtonsOfBothGrids) {
    addWorkItem().page("Slevy");
    for (const char* button : {"Nová PS", "Upravit PS", "Zrušit PS", "Nová ZS", "Upravit ZS", "Zrušit ZS"})
        EXPECT_TRUE(user.isVisible(button)) << button;
}

// Another login stores the same code while this user types a new work item: the save is refused and the other
// user's row stays the only one of that code.
TEST_F(WorkItemFields, ACodeThatAnotherUserStoredMeanwhileIsRefused) {
    addWorkItem().type("kod", "montaz").type("popis", "Moje").pick("kodz", "SLUZBY");
    items.insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::popis, "Cizí"}, {vkcisl::kodz, "SLUZBY"}});
    user.click("Přidej").sees("již existuje").click("OK");
    EXPECT_EQ(user.title(), "Definice položky číselníku výkonů");
    EXPECT_EQ(user.text("popis"), "Moje") << "what was typed stays for another try";
    int montaz = 0;
    for (const Record& row : openTable(vkcisl::table, "kod").all())
        montaz += row[vkcisl::kod].trimmed() == u"MONTAZ";
    EXPECT_EQ(montaz, 1);
    ASSERT_TRUE(items.seek("MONTAZ"));
    EXPECT_EQ(items[vkcisl::popis], "Cizí");
}

} // namespace
} // namespace tavelorn

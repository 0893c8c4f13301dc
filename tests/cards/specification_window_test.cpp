// The product specification of a received order: opened from the order's button, edited on its pages, stored
// with the order and read back in its own fields.

#include "cards/module.h"
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sydesc.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A card order of 1,000 cards KARTA, and a user who keeps the production specification of orders.
struct SpecificationWindow : testing::Test {
    SpecificationWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("KARTA");
        firm.set("VSPEC", true, {.module = "OP"});
        order = books.write("OP", {{"KARTA", 1000, 5}});
    }

    /// Opens the order for editing and its specification.
    void openSpecification(bool editing = true) {
        user.start([this] { openDocument(order); });
        if (editing)
            user.click("uloz");
        user.page("Ostatní").click("vyrspec");
    }

    /// Closes the product specification and saves the order, whose window then closes.
    void saveOrder() { user.click("konec").click("Uložit"); }

    /// The stored rows of the order's block "V" as "type text".
    QStringList storedTexts() const {
        QStringList rows;
        Cursor texts = books.unitOf(order).open(sydesc::table, "doklad");
        for (const Record& row : texts.startingWith(order, Prefix{"V"}))
            rows << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]);
        return rows;
    }

    void defineProperty(const QString& property, const QStringList& values) {
        openTable(syprop::table).insert({{syprop::cisel, "SKCISL"}, {syprop::vlastn, property}});
        for (int k = 0; k < values.size(); ++k)
            openTable(sypval::table)
                .insert({{sypval::cisel, "SKCISL"},
                         {sypval::vlastn, property},
                         {sypval::vkod, QString::number(k + 1)},
                         {sypval::popis, values[k]}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock,
                   registerWorkflow, registerCards}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber order;
};

TEST_F(SpecificationWindow, AWholePackingNoteAndTheOtherValuesComeBackInTheirOwnFields) {
    const QString note = QString("Balit po 100 kusech do krabic s páskou, ").repeated(7).left(250);
    ASSERT_EQ(note.size(), 250);
    openSpecification();
    EXPECT_EQ(user.title(), "Doplňkový popis");
    user.page("Balení").type("desc36", note).press("TAB");
    user.page("Kódování").type("desc22", "ISO 7811 stopa 1").press("TAB");
    user.page("Čárový kód").type("desc37", "Rub vlevo dole").press("TAB");
    saveOrder();
    EXPECT_THAT(storedTexts(), ElementsAre("V2 ISO 7811 stopa 1", "V@ " + note, "VA Rub vlevo dole"))
        << "the packing note is the seventeenth text, the bar code's place the eighteenth";

    openSpecification();
    user.page("Balení");
    EXPECT_EQ(user.text("desc36"), note);
    user.page("Kódování");
    EXPECT_EQ(user.text("desc22"), "ISO 7811 stopa 1");
    // Emptying a value removes its row alone at the next save.
    user.tabTo("desc22").press("CTRL+A", "DELETE", "TAB");
    user.picture(inRunFolder("specifikace_vyrobku.png"));
    saveOrder();
    EXPECT_THAT(storedTexts(), ElementsAre("V@ " + note, "VA Rub vlevo dole"));
}

TEST_F(SpecificationWindow, AListFieldTakesAnyTextUntilItsPropertyIsDefinedAndThenOnlyItsValues) {
    openSpecification();
    user.type("desc20", "Vlastní kódování").press("TAB");
    EXPECT_EQ(user.text("desc20"), "Vlastní kódování") << "no property TYPMP yet: free text";
    saveOrder();

    defineProperty("TYPMP", {"HiCo", "LoCo"});
    openSpecification();
    QStringList offered;
    for (const QStringList& row : user.rows("desc20"))
        offered << row.join(' ');
    EXPECT_THAT(offered, ElementsAre("HiCo", "LoCo"));
    user.pick("desc20", "LoCo");
    EXPECT_EQ(user.text("desc20"), "LoCo");
    saveOrder();
    EXPECT_THAT(storedTexts(), ElementsAre("V0 LoCo"));
}

TEST_F(SpecificationWindow, AnOrderOnlyShownShowsItsSpecificationWithEveryFieldDisabled) {
    openSpecification();
    user.page("Embossing").type("desc35", "Zlatá ražba").press("TAB");
    saveOrder();
    openSpecification(false);
    user.page("Embossing");
    EXPECT_EQ(user.text("desc35"), "Zlatá ražba");
    for (const QString field : {"desc34", "desc35"})
        EXPECT_TRUE(user.isReadOnly(field) || !user.isEnabled(field)) << field.toStdString();
}

} // namespace
} // namespace tavelorn

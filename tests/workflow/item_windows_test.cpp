/*
 * Drives two state steps that open a window over a document's items and write the choices back to
 * its lines. Each step runs inside user.start, the user calls then work its window, and saved is
 * read once the window has closed. What was written is checked on the stored lines, not in the
 * window.
 */
#include "actions_test_set.h"
#include "core/messages.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skpore.h"
#include "handles/skpzhb.h"
#include "handles/sztypy.h"
#include "support/user.h"

namespace tavelorn {
namespace {

struct ItemWindows : ModelPricesTest {};

TEST_F(ItemWindows, ReceivedItemsArePricedFromTheModelItemBeforeTheStateIsWritten) {
    EXPECT_EQ(Step{books.write("OP", {{"PRACE", 1, 100}})}.run("STPRIJCENY"), Value(true))
        << "nothing received, nothing to ask";

    // A purchase order receives its goods; its work is not shown.
    const DocumentNumber order = books.write("OV", {{"A1", 2, 10}, {"A2", 1, 10}, {"PRACE", 1, 100}});
    Value saved;
    user.start([&] { saved = Step{order}.run("STPRIJCENY"); });
    EXPECT_EQ(user.title(), "Kontrola naplnění cen");
    EXPECT_EQ(user.column("seznam", "Kód"), QStringList({"A1", "A2"}));
    // Saving with no code given brings the message and leaves the window open, so the picks below
    // go on in the same run.
    user.click("Uložit").sees(messageText("STAVY", 34)).click("OK");
    user.clickCell("seznam", 0, "Kód vz. položky").pick("akod", "A3");
    user.clickCell("seznam", 1, "Kód vz. položky").pick("akod", "SROT");
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Write);
    EXPECT_EQ(line(order, 0)[skpzhb::akod], "A3");
    EXPECT_EQ(line(order, 0)[skpzhb::djcena], 25_d) << "the related item's level 8";
    EXPECT_EQ(line(order, 1)[skpzhb::akod], "SROT");
    // The work was not in the window and keeps its price of 100.
    EXPECT_EQ(line(order, 2)[skpzhb::djcena], 100_d);

    user.start([&] { saved = Step{order}.run("STPRIJCENY"); });
    user.click("Skončit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Refuse);
}

TEST_F(ItemWindows, TheInvoicingTypeOfEachItemIsChosenFromTypesThatInvoice) {
    Cursor types = books.unit("SZ").open(sztypy::table);
    types.insert({{sztypy::typ, "ZARUKA"}, {sztypy::popis, "V záruce"}});
    types.insert({{sztypy::typ, "PLACENA"},
                  {sztypy::popis, "Placená"},
                  {sztypy::fmodul, "FV"},
                  {sztypy::fjednno, "01"}});
    const DocumentNumber order = books.write("SZ", {{"PRACE", 1, 100}, {"PRACE", 2, 100}});
    Value saved;
    user.start([&] { saved = Step{order}.run("STNAPLNSKP"); });
    EXPECT_EQ(user.title(), "Nastavení typů");
    // ENTER on the price cell leads on to the type cell of the same row, where the list is picked
    // from.
    user.clickCell("seznam", 1, "Jedn.cena").press("ENTER").pick("typ", "PLACENA").click("Uložit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Write);
    // A row with no type chosen does not stop the save, unlike a missing code in the price window;
    // it stays empty.
    EXPECT_EQ(line(order, 0)[skpzhb::skp], "");
    EXPECT_EQ(line(order, 1)[skpzhb::skp], "PLACENA");
}

} // namespace
} // namespace tavelorn

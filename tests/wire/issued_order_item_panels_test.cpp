// The issued order's item window for wire material, panel by panel: what each panel's save refuses, the
// granulate without a diameter and a blank text, and the extruded wire whose code joins its two diameters.

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "handles/typytahu.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

/// Besides the sample's drawing types, one of the suppliers' plant OV with the suffix PE.
class IssuedOrderItemPanels : public WireWorks {
protected:
    IssuedOrderItemPanels() {
        session()
            .firm()
            .open(typytahu::table.text())
            .insert({{typytahu::provoz, "OV"},
                     {typytahu::typtahu, "EXTR"},
                     {typytahu::popis, "Extruze"},
                     {typytahu::skkodu, "PE"}});
    }

    void startItem() {
        user.chooseByKeys({"Nákup", "Objednávky vydané"});
        user.click("Nový doklad").page("Dodavatel").type("prkod", "VALCOVNA");
        user.click("Vlož");
        ASSERT_EQ(user.title(), "Položka objednávky materiálu");
        user.type("lokace", "TA").press("ENTER");
    }

    void save() {
        user.click("Ulož");
        if (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
        while (user.isAsked("cena"))
            user.click("OK");
    }

    DocumentNumber saveOrder() {
        user.click("Skončit")
            .click("Uložit")
            .sees("Doklad byl uložen. Chcete jej vytisknout?")
            .click("Zrušit");
        DocumentNumber last;
        for (const Record& header : openHeaders(books->unit("OV")).all())
            last = header[sypohb::doklad];
        return last;
    }

    QStringList serialsOf(const DocumentNumber& order) const {
        QStringList rows;
        Cursor serials = books->unit("SK").open(skschb::table);
        for (const Record& serial : serials.all()) {
            if (serial.padded(skschb::cislopz).startsWith(order.padded()) && !serial[skschb::zruseno])
                rows << QString(serial[skschb::kod]).trimmed() + "[" +
                            serial.padded(skschb::scislo).trimmed() + "]";
        }
        return rows;
    }
};

// A new item opens on the rod's panel with "tažírna" chosen. Each panel refuses what it lacks, in order: rod
// its diameter and grade, a coil its winding, granulate its type.
TEST_F(IssuedOrderItemPanels, EachPanelRefusesWhatItLacks) {
    startItem();
    EXPECT_TRUE(user.isVisible("vaprumer"));
    EXPECT_EQ(user.text("cil"), "tažírna");
    user.click("Ulož").sees("Není naplněn druh materiálu").click("OK");
    user.type("druh", "V").press("ENTER");
    user.click("Ulož").sees("Není naplněn průměr materiálu").click("OK");
    user.type("vaprumer", "5,5").press("ENTER");
    user.click("Ulož").sees("Není naplněna jakost materiálu").click("OK");

    user.type("druh", "H").press("ENTER");
    EXPECT_TRUE(user.isVisible("honavin"));
    EXPECT_FALSE(user.isVisible("vaprumer"));
    user.type("hoprumer", "2").press("ENTER");
    user.click("Ulož").sees("Není naplněn návin materiálu").click("OK");

    user.type("druh", "G").press("ENTER");
    EXPECT_TRUE(user.isVisible("grjakost"));
    user.click("Ulož").sees("Není naplněn typ granulátu").click("OK");

    EXPECT_EQ(user.title(), "Položka objednávky materiálu");
}

// Extruded wire refuses, in this order, a missing outer diameter, core diameter and drawing type.
TEST_F(IssuedOrderItemPanels, ExtrudedWireRefusesItsDiametersBeforeItsDrawingType) {
    startItem();
    user.type("druh", "E").press("ENTER");
    EXPECT_TRUE(user.isVisible("exjadro"));
    user.click("Ulož").sees("Není naplněn průměr materiálu").click("OK");
    user.type("exprumer", "2,5").press("ENTER");
    user.click("Ulož").sees("Není naplněn průměr jádra materiálu").click("OK");
    user.type("exjadro", "1,2").press("ENTER");
    user.click("Ulož").sees("Není naplněna jakost materiálu").click("OK");
    EXPECT_EQ(user.title(), "Položka objednávky materiálu");
}

// Granulate PE: code GPE, no diameter asked, a text of blanks. Extruded wire of 2.50 mm on a core of 1.20 mm
// with the drawing type PE: code E0250x0120PE, a card of goods, a text of blanks.
TEST_F(IssuedOrderItemPanels, GranulateAndExtrudedWireMakeTheirCodes) {
    startItem();
    user.type("druh", "G").press("ENTER");
    user.type("grjakost", "PE").press("ENTER");
    user.type("mnoz", "100").press("ENTER");
    save();
    user.type("druh", "E").press("ENTER");
    user.pick("extyp", "PE").press("ENTER").type("exprumer", "2,5").press("ENTER");
    user.type("exjadro", "1,2").press("ENTER");
    user.type("mnoz", "50").press("ENTER");
    save();
    const DocumentNumber order = saveOrder();
    EXPECT_EQ(QString(books->request(order, 0)[skpzhb::kod]).trimmed(), "GPE");
    EXPECT_EQ(QString(books->request(order, 1)[skpzhb::kod]).trimmed(), "E0250x0120PE");
    EXPECT_THAT(serialsOf(order), testing::ElementsAre("GPE[]", "E0250x0120PE[]"));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("E0250x0120PE"));
    EXPECT_EQ(cards[skcisl::kodz].trimmed(), "ZBOZI");
}

// The extruded wire's card names both diameters in the picture 99.99, a leading blank below 10 mm, and the
// drawing type, which no type of that name describes: "Drát  2,50/ 1,20 - PE".
TEST_F(IssuedOrderItemPanels, TheExtrudedWiresCardNamesItsDiametersInTheirPicture) {
    startItem();
    user.type("druh", "E").press("ENTER");
    user.pick("extyp", "PE").press("ENTER").type("exprumer", "2,5").press("ENTER");
    user.type("exjadro", "1,2").press("ENTER");
    user.type("mnoz", "50").press("ENTER");
    save();
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("E0250x0120PE"));
    EXPECT_EQ(QString(cards[skcisl::popis]).trimmed(), "Drát  2,50/ 1,20 - PE");
}

// Worked by hand: rod 5.50 mm of grade C9D ordered at -500 kg is an issue of 500 kg, and its text is the
// order's partner in ten characters, "|", no finish and "|": "VALCOVNA  ||".
TEST_F(IssuedOrderItemPanels, ANegativeRodIsAnIssueWhoseTextBeginsWithThePartner) {
    startItem();
    user.type("druh", "V").press("ENTER");
    user.type("vaprumer", "5,5").press("ENTER").type("vajakost", "C9D").press("ENTER");
    user.type("mnoz", "-500").press("ENTER");
    user.click("Ulož");
    while (user.isAsked("k dispozici") || user.isAsked("cena"))
        user.click("OK");
    const DocumentNumber order = saveOrder();
    const Record item = books->request(order, 0);
    EXPECT_EQ(QString(item[skpzhb::kod]).trimmed(), "V0550C9D");
    EXPECT_EQ(item[skpzhb::mnoz], Decimal(500));
    EXPECT_FALSE(item[skpzhb::skstr]) << "an issue";
    EXPECT_THAT(serialsOf(order), testing::ElementsAre("V0550C9D[VALCOVNA  ||]"));
}

} // namespace
} // namespace tavelorn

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

    void startItem(const QString& location = "TA") {
        user.chooseByKeys({"Nákup", "Objednávky vydané"});
        user.click("Nový doklad").page("Dodavatel").type("prkod", "VALCOVNA");
        user.click("Vlož");
        ASSERT_EQ(user.title(), "Položka objednávky materiálu");
        user.type("lokace", location).press("ENTER");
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

// Every diameter of every panel runs from 0 to 100 mm: 100 is taken and shown as 100,00, while 100,01, 100,1
// and 101 are refused with the range and the focus stays in the box.
TEST_F(IssuedOrderItemPanels, EveryDiameterTakesAHundredAndRefusesMore) {
    startItem();
    const struct {
        const char* kind;
        const char* box;
    } diameters[] = {
        {"V", "vaprumer"}, {"H", "hoprumer"}, {"E", "exprumer"}, {"E", "exjadro"}, {"K", "jiprumer"}};
    for (const auto& [kind, box] : diameters) {
        SCOPED_TRACE(box);
        user.type("druh", kind).press("ENTER");
        user.click(box).press("CTRL+A").type("100").press("TAB");
        EXPECT_EQ(user.text(box), "100,00");
        for (const char* over : {"100,01", "100,1", "101"}) {
            SCOPED_TRACE(over);
            const qsizetype earlier = user.notices().size();
            user.click(box).press("CTRL+A").type(over).press("TAB");
            EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od").isEmpty())
                << user.text(box).toStdString();
            EXPECT_EQ(user.focus(), box);
        }
        user.click(box).press("CTRL+A").type("100").press("TAB");
    }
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

// A coil of kind H ordered for location 03: drawing type PE, 2.20 mm, K0800, annealed, grade C9D. The code
// ends with the drawing type, H0220K0800PE, and the text carries the grade, "Z " in 15-16 and the drawing
// type in 18-19: "C9D       |  |Z |PE".
TEST_F(IssuedOrderItemPanels, ACoilOrderedFor03CarriesItsGradeAndDrawingTypeInItsText) {
    books->addLocation("03");
    startItem("03");
    user.type("druh", "H").press("ENTER");
    user.pick("hotyp", "PE").press("ENTER").type("hoprumer", "2,2").press("ENTER");
    user.type("honavin", "K0800").press("ENTER").check("hozihany").press("ENTER");
    user.type("hojakost", "C9D").press("ENTER");
    user.type("mnoz", "500").press("ENTER");
    save();
    const DocumentNumber order = saveOrder();
    EXPECT_EQ(QString(books->request(order, 0)[skpzhb::kod]).trimmed(), "H0220K0800PE");
    EXPECT_THAT(serialsOf(order), testing::ElementsAre("H0220K0800PE[C9D       |  |Z |PE]"));
}

// The drawing types offered follow the plant of the item's location, after a blank row and only with
// suffixes of two letters or more: at 04 those of TB (XB, not the one-letter Y), at 02 those of VR, anywhere
// else those of the suppliers' plant OV.
TEST_F(IssuedOrderItemPanels, TheDrawingTypesFollowThePlantOfTheLocation) {
    Database& firm = session().firm();
    for (const auto& [plant, type, suffix] :
         {std::tuple{"TB", "TBHLADKY", "XB"}, std::tuple{"TB", "TBJEDNO", "Y"},
          std::tuple{"VR", "VRHLADKY", "VQ"}})
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, plant},
                     {typytahu::typtahu, type},
                     {typytahu::popis, QString("Tah ") + type},
                     {typytahu::skkodu, suffix}});
    const struct {
        const char* location;
        QStringList offered;
    } cases[] = {{"04", {"", "XB"}}, {"02", {"", "VQ"}}, {"TA", {"", "PE", "TR"}}};
    books->addLocation("02");
    books->addLocation("04");
    startItem("04");
    user.type("druh", "H").press("ENTER");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.location);
        user.retype("lokace", each.location).press("ENTER");
        user.click("hotyp");
        QStringList offered;
        for (const QStringList& row : user.rows("hotyp"))
            offered << row.value(0).trimmed();
        user.press("ESC");
        EXPECT_EQ(offered, each.offered);
    }
}

// The window's captions and each panel's. Kind K takes the panel of the other kinds, whose "Typ" is written
// in capitals: TR, 2.00 mm, K0800, annealed, type "abc" make the code K0200K0800TR, the card "Kruh k žíhání
// 2,00 mm - Koš 800 kg TR" (the diameter's picture leads with a blank) and the text "ABC", seven blanks, "|",
// three blanks and "Z ".
TEST_F(IssuedOrderItemPanels, EachPanelIsCaptionedAndTheOtherKindsWriteTheirType) {
    startItem();
    for (const char* caption : {"Lokace", "Druh materiálu", "Množství (kg)", "Počet kusů",
                                "Číslo kupní smlouvy", "Příjem hotové/předtahu", "tažírna", "žíhárna",
                                "pozinkovna", "Průměr", "Jakost", "Provedení", "Číslo tavby"})
        user.sees(caption);
    user.type("druh", "H").press("ENTER");
    for (const char* caption : {"Provedení", "Průměr", "Návin", "Žíhaný", "Jakost"})
        user.sees(caption);
    user.type("druh", "E").press("ENTER");
    for (const char* caption : {"Provedení", "Vnější průměr", "Průměr jádra"})
        user.sees(caption);
    user.type("druh", "K").press("ENTER");
    for (const char* caption : {"Provedení", "Průměr", "Návin", "Žíhaný", "Typ"})
        user.sees(caption);
    EXPECT_TRUE(user.isVisible("jinavin"));
    user.pick("jityp", "TR").press("ENTER").type("jiprumer", "2").press("ENTER");
    user.type("jinavin", "K0800").press("ENTER").check("jizihany").press("ENTER");
    user.type("typ", "abc").press("ENTER");
    EXPECT_EQ(user.text("typ"), "ABC");
    user.type("mnoz", "200").press("ENTER");
    save();
    const DocumentNumber order = saveOrder();
    EXPECT_EQ(QString(books->request(order, 0)[skpzhb::kod]).trimmed(), "K0200K0800TR");
    EXPECT_EQ(QString(books->request(order, 0)[skpzhb::popis]).trimmed(),
              "Kruh k žíhání  2,00 mm - Koš 800 kg TR");
    EXPECT_THAT(serialsOf(order), testing::ElementsAre("K0200K0800TR[ABC       |   Z]"));
}

} // namespace
} // namespace tavelorn

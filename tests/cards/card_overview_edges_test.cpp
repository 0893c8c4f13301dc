// The card plant's overview of production orders, as a report definition calls it by name, over orders,
// items, components, texts, operation records and state history written straight into the store; each
// figure worked by hand.

#include "cards/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/vypreb.h"
#include "output/module.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/work_area_rows.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct CardOverviewEdges : testing::Test {
    CardOverviewEdges() {
        books.on(Date(2026, 1, 20));
        for (const QString code :
             {"KP-A", "K-12-PL1", "K-12-PL0", "PERS-1", "PPERS-2", "PPOLY-3", "P-BATCH", "PERS-X",
              "NADPRODUKCEI", "NADPRODUKCEII", "NADPRODUKCEO", "X1", "ABC", "DEF"})
            books.addItem(code);
    }
    ~CardOverviewEdges() override { workAreas::closeAll(); }

    /// A production order of the S/N due on the day, made from the customer's order (for one of its items
    /// when the item's key is given).
    DocumentNumber production(const DocumentNumber& ordered, const QString& serial, Date due,
                              const QString& item = {}) {
        const Unit unit = books.unit("VY");
        Record header = openHeaders(unit).newRecord();
        header.set({{sypohb::prkod, "ALFA"},
                    {sypohb::vystdat, Date(2026, 1, 20)},
                    {sypohb::spldat, due},
                    {sypohb::vcislo, serial},
                    {sypohb::popis, "Zakázka " + serial},
                    {sypohb::odoklad, ordered},
                    {sypohb::doklno, item},
                    {sypohb::zodpoved, "NOVAK"}});
        return openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
    }

    /// A row of what the production order made: its line, type, code, quantity and whether it is a head row.
    void made(const DocumentNumber& order, int line, const QString& typ, const QString& code,
              Decimal quantity, bool head = false) {
        books.unit("VY")
            .open(skpzhb::table)
            .insert({{skpzhb::cislopz, itemKey(order, line)},
                     {skpzhb::typ, typ},
                     {skpzhb::kod, code},
                     {skpzhb::hlav, head},
                     {skpzhb::skstr, true},
                     {skpzhb::mnoz, quantity},
                     {skpzhb::mnpovo, quantity}});
    }

    static QString itemKey(const DocumentNumber& document, int line) {
        return document.text() + QString::number(line).rightJustified(8, u'0');
    }

    void component(const QString& item, const QString& code, Decimal quantity, const QString& note = {},
                   bool cancelled = false, const QString& invoiced = {}) {
        books.unit("VY")
            .open(skkomp::table)
            .insert({{skkomp::cislopz, item},
                     {skkomp::detno, ++detno_},
                     {skkomp::typ, "SK"},
                     {skkomp::kod, code},
                     {skkomp::mnoz, quantity},
                     {skkomp::koment, note},
                     {skkomp::zruseno, cancelled},
                     {skkomp::cislouc, invoiced}});
    }

    void text(const DocumentNumber& document, const QString& typ, const QString& popis) {
        books.unitOf(document)
            .open(sydesc::table)
            .insert({{sydesc::doklad, document}, {sydesc::typ, typ}, {sydesc::popis, popis}});
    }

    /// Runs the generator by name over the production orders, in their order, and gives the result's rows,
    /// each the fields asked for.
    QStringList overview(const QString& generator, const std::vector<DocumentNumber>& orders,
                         const Value& batch, const QStringList& fields) {
        const Unit unit = books.unit("VY");
        Cursor selected = openHeaders(unit);
        selected.setTest([orders](const Record& row) {
            return std::ranges::find(orders, DocumentNumber(row[sypohb::doklad])) != orders.end();
        });
        if (workAreas::find("VYPOHB"))
            workAreas::close("VYPOHB");
        workAreas::add("VYPOHB", std::move(selected));
        workAreas::select("VYPOHB");
        {
            const UnitScope current(unit);
            EXPECT_EQ(registry().call(generator, {batch}), Value(true));
        }
        const QString alias = generator == u"GENDOCKORVADINE" ? "DocKorvadine" : "DocSpKorvadine";
        EXPECT_EQ(workAreas::selected(), alias.toUpper());
        return workAreaRows(alias, fields, u'|');
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerOutput,
                   registerTrade, registerStock, registerWorkflow, registerCards}};
    Bookkeeper books{firm.database()};

private:
    int detno_ = 0;
};

// 100 cards made as the head row and 2, 3 and 4 of the three overproduction kinds: each kind by its exact
// code, so that overproduction I does not take in the rows of overproduction II.
TEST_F(CardOverviewEdges, TheOverproductionKindsArePutApartByTheirExactCodes) {
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}});
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2));
    made(order, 1, "SK", "KP-A", 100, true);
    made(order, 2, "SK", "NADPRODUKCEI", 2);
    made(order, 3, "SK", "NADPRODUKCEII", 3);
    made(order, 4, "SK", "NADPRODUKCEO", 4);
    for (const char* generator : {"GENDOCKORVADINE", "GENDOCSPKORVADINE"}) {
        SCOPED_TRACE(generator);
        EXPECT_THAT(overview(generator, {order}, Value(false),
                             {"VCISLO", "POPIS", "VYSTDAT", "TERMIN", "NAKLAD", "CENAKART", "KODVYR",
                              "PRODEJCE", "JAKOST1", "JAKOST2", "JAKOSTO"}),
                    ElementsAre("S-1|Zakázka S-1|20.01.2026|02.02.2026|100|10|KP-A|NOVAK|102|3|4"));
    }
}

// One-time and gradual personalisation rows of the order are listed in turn, separated by ";", the last
// one's price standing. A card code ending in 1 is personalised once, and made as the same card ending in
// 0, only in the full overview: the short one lists only the personalisation rows and counts the card's own
// code.
TEST_F(CardOverviewEdges, ThePersonalisationKindsAreListedInTurn) {
    const DocumentNumber kinds =
        books.write("OP", {{"KP-A", 100, 10}, {"PERS-1", 100, 2}, {"PPERS-2", 100, 3}, {"PPOLY-3", 100, 4}});
    const DocumentNumber first = production(kinds, "S-1", Date(2026, 2, 2));
    made(first, 1, "SK", "KP-A", 100, true);
    const DocumentNumber ending = books.write("OP", {{"K-12-PL1", 200, 20}});
    const DocumentNumber second = production(ending, "S-2", Date(2026, 2, 2));
    made(second, 1, "SK", "K-12-PL0", 150, true);
    const QStringList fields{"VCISLO", "DATIFIKACE", "CENADAT", "JAKOST1"};
    EXPECT_THAT(overview("GENDOCKORVADINE", {first, second}, Value(false), fields),
                ElementsAre("S-1|JEDNORÁZOVÁ;POSTUPNÁ;POSTUPNÁ|4|100", "S-2|JEDNORÁZOVÁ|20|150"));
    EXPECT_THAT(overview("GENDOCSPKORVADINE", {first, second}, Value(false), fields),
                ElementsAre("S-1|JEDNORÁZOVÁ;POSTUPNÁ;POSTUPNÁ|4|100", "S-2||0|0"));
}

// Given the batch flag, the cards are the items whose codes begin with P: the batch and, as it belongs to
// the order as well, its personalisation item; the print run is both, the card the last of them, and the
// head row of that card is the first quality. Without it the card is KP-A.
TEST_F(CardOverviewEdges, TheBatchFlagTakesTheItemsOfPAsTheCards) {
    const DocumentNumber ordered =
        books.write("OP", {{"KP-A", 100, 10}, {"P-BATCH", 500, 1}, {"PERS-X", 500, 2}});
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2));
    made(order, 1, "SK", "KP-A", 95, true);
    made(order, 2, "SK", "PERS-X", 490, true);
    const QStringList fields{"KODVYR", "NAKLAD", "CENAKART", "DATIFIKACE", "CENADAT", "JAKOST1"};
    EXPECT_THAT(overview("GENDOCKORVADINE", {order}, Value(true), fields),
                ElementsAre("PERS-X|1000|2|JEDNORÁZOVÁ|2|490"));
    EXPECT_THAT(overview("GENDOCKORVADINE", {order}, Value(false), fields),
                ElementsAre("KP-A|100|10|JEDNORÁZOVÁ|2|95"));
}

// A production order without item rows made nothing; one made from an order without a card counts every
// stock head row as first quality; one whose customer's order is gone takes its own due date as the agreed
// one and no fixed-date mark. Built anew at every call: a second run shows only its own orders.
TEST_F(CardOverviewEdges, WithoutItemsOrWithoutACardTheHeadRowsDecide) {
    const DocumentNumber cards = books.write("OP", {{"KP-A", 100, 10}});
    books.changeHeader(cards, {{sypohb::phdat, Date(2026, 2, 25)}});
    const DocumentNumber none = production(cards, "S-1", Date(2026, 2, 2));
    const DocumentNumber others = books.write("OP", {{"X1", 10, 5}});
    books.changeHeader(others, {{sypohb::phdat, Date(2026, 2, 26)}});
    const DocumentNumber headOnly = production(others, "S-2", Date(2026, 2, 3));
    made(headOnly, 1, "SK", "ABC", 10, true);
    made(headOnly, 2, "SK", "DEF", 5, true);
    made(headOnly, 3, "SK", "X1", 7);
    const DocumentNumber orphan = production(DocumentNumber("OP", "01", 999), "S-3", Date(2026, 2, 4));
    made(orphan, 1, "SK", "ABC", 3, true);
    const QStringList fields{"VCISLO",  "NAKLAD",  "KODVYR",    "JAKOST1",
                             "JAKOST2", "JAKOSTO", "SMLTERMIN", "PEVTERMIN"};
    EXPECT_THAT(overview("GENDOCKORVADINE", {none, headOnly, orphan}, Value(false), fields),
                ElementsAre("S-1|100|KP-A|0|0|0|25.02.2026|0", "S-2|0||15|0|0|26.02.2026|0",
                            "S-3|0||3|0|0|04.02.2026|0"));
    EXPECT_THAT(overview("GENDOCKORVADINE", {orphan}, Value(false), {"VCISLO"}), ElementsAre("S-3"));
}

// The agreed date and the fixed-date mark are those of the customer's order.
TEST_F(CardOverviewEdges, TheAgreedDateAndTheFixedDateMarkAreTheOrders) {
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}});
    books.changeHeader(ordered, {{sypohb::phdat, Date(2026, 2, 15)}, {sypohb::phno, 1}});
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2));
    made(order, 1, "SK", "KP-A", 100, true);
    EXPECT_THAT(overview("GENDOCKORVADINE", {order}, Value(false),
                         {"TERMIN", "SMLTERMIN", "PEVTERMIN", "PRIPREXP", "DATAK"}),
                ElementsAre("02.02.2026|15.02.2026|1||"))
        << "no records and no history: no dispatch preparation and no proof approval";
}

// The dispatch preparation is the last EXP record in the order the records were written, the proof approval
// the first approval written to the state history, whatever their dates: records of 7.2. and then 4.2.
// give 4.2.; approvals of 12.2. and then 10.2. give 12.2.
TEST_F(CardOverviewEdges, TheRecordsAndTheHistoryCountInTheOrderTheyWereWritten) {
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}});
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2));
    made(order, 1, "SK", "KP-A", 100, true);
    Cursor records = books.unit("VY").open(vypreb::table);
    for (const auto& [stav, day] : {std::pair{"EXPEDICE", 7}, {"EXPRES", 4}, {"VY-VYSEK", 9}})
        records.insert(
            {{vypreb::doklad, order}, {vypreb::stav, stav}, {vypreb::datzada, Date(2026, 2, day)}});
    const QString history = firm.database().has("SYSTHB01") ? "SYSTHB01" : "VYSTHB01";
    Cursor states = firm.database().open(history);
    for (const auto& [stav, day] : {std::pair{"VYROBA", 1}, {"SCHVALENIKOREKT", 12}, {"SCHVALENIKOREKT", 10}})
        states.insert({{systhb::doklad, order}, {systhb::stav, stav}, {systhb::sdatum, Date(2026, 2, day)}});
    EXPECT_THAT(overview("GENDOCKORVADINE", {order}, Value(false), {"PRIPREXP", "DATAK"}),
                ElementsAre("04.02.2026|12.02.2026"));
    EXPECT_THAT(overview("GENDOCSPKORVADINE", {order}, Value(false), {"DATAK"}), ElementsAre("12.02.2026"));
}

// Without components, each group of the card's production specification takes the customer's order's texts;
// a missing text is empty, and the three notes of the coding are joined by ";".
TEST_F(CardOverviewEdges, WithoutComponentsTheSpecificationIsTheOrdersTexts) {
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}});
    for (const char* typ :
         {"V0", "V1", "V2", "V4", "V5", "VA", "V6", "V9", "V:", "V;", "V<", "V=", "V>", "V?"})
        text(ordered, typ, QString("text ") + typ);
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2));
    EXPECT_THAT(
        overview("GENDOCKORVADINE", {order}, Value(false),
                 {"KODTYP", "KODMIST", "KODPOZN", "CKTYP", "CKMIST", "CKPOZN", "PPTYP", "PPPOZN", "TPTYP",
                  "TPMIST", "TPPOZN", "EMBTYP", "EMBPOZN", "CIP", "MP"}),
        ElementsAre("text V0|text V1|text V2;;text V4|text V5|text VA|text V6|text V9|text V:|text V;|"
                    "text V<|text V=|text V>|text V?||"));
}

// The components of the customer's order's items, as the production order has none of its own and is made
// for no one item: colours by their codes (a cancelled row and :BEZ counting nowhere), the chip and the
// stripe by their item's commodity or code, and each group's codes, names and notes.
TEST_F(CardOverviewEdges, TheOrdersComponentsMakeTheSpecification) {
    for (const auto& [code, popis, komodita] : {std::tuple{"CHIP1", "Čip MIFARE", "CIP"},
                                                {"#MPLO1", "Pásek 300 Oe", ""},
                                                {"#KOD1", "Laser", ""},
                                                {"#KOD2", "Inkoust", ""},
                                                {"#EAN1", "EAN 13", ""},
                                                {"#PPOLE1", "Podpisový proužek", ""},
                                                {"#TERMO1", "Termotisk", ""},
                                                {"#EMBS1", "Ražba", ""},
                                                {"#EMBX1", "Ražba 2", ""}})
        books.addItem(code, {{skcisl::popis, QString(popis)}, {skcisl::komodita, QString(komodita)}});
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}, {"X1", 1, 1}});
    text(ordered, "V0", "nepoužito");
    const QString card = books.lines(ordered)[0][skpzhb::cislopz];
    const QString other = books.lines(ordered)[1][skpzhb::cislopz];
    component(card, ":BOP", 4);
    component(card, "#BO1P", 1);
    component(card, ":BOB", 2);
    component(card, "#BO1Z", 1);
    component(card, ":BM", 1);
    component(card, "#BM1", 2);
    component(card, ":BX", 3);
    component(card, ":BEZ", 5);
    component(card, ":BOP", 9, {}, true);
    component(card, "CHIP1", 1);
    component(card, "#MPLO1", 1);
    component(other, "#KOD1", 1, "přední");
    component(other, "#KOD2", 1, "zadní");
    component(other, "#EAN1", 1, "dole");
    component(other, "#PPOLE1", 1, "bílý");
    component(other, "#TERMO1", 1, "černý");
    component(other, "#EMBS1", 1, "číslo");
    component(other, "#EMBX1", 1, "jméno");
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2));
    EXPECT_THAT(
        overview("GENDOCKORVADINE", {order}, Value(false),
                 {"BARLIC", "BARRUB", "BARMETAL", "BARJINE", "CIP", "MP", "KODTYP", "KODMIST", "KODPOZN",
                  "CKTYP", "CKMIST", "CKPOZN", "PPTYP", "PPPOZN", "TPTYP", "TPMIST", "TPPOZN", "EMBTYP",
                  "EMBPOZN"}),
        ElementsAre(
            "5|3|3|3|Čip MIFARE|LoCo Pásek 300 Oe|#KOD1,#KOD2,|Laser,Inkoust,|přednízadní|#EAN1,|EAN "
            "13,|dole|Podpisový proužek,|bílý|#TERMO1,|Termotisk,|černý|STŘÍBRNÝČERNÝ|číslo, Ražbajméno, "
            "Ražba 2"));
}

// Made for one ordered item and without components of its own, the production order reads the components
// of that item only; the order's other item's coding is not its.
TEST_F(CardOverviewEdges, AnOrderForOneItemReadsThatItemsComponents) {
    books.addItem("#KOD1", {{skcisl::popis, QString("Laser")}});
    books.addItem("#KOD9", {{skcisl::popis, QString("Jiné")}});
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}, {"K-12-PL1", 50, 20}});
    const QString first = books.lines(ordered)[0][skpzhb::cislopz];
    const QString second = books.lines(ordered)[1][skpzhb::cislopz];
    component(first, "#KOD9", 1);
    component(second, "#KOD1", 1, "přední");
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2), second);
    made(order, 1, "SK", "K-12-PL0", 40, true);
    EXPECT_THAT(overview("GENDOCKORVADINE", {order}, Value(false),
                         {"KODVYR", "NAKLAD", "KODTYP", "KODMIST", "KODPOZN"}),
                ElementsAre("K-12-PL1|50|#KOD1,|Laser,|přední"));
}

// Made for the order's second item, the full overview takes the card from that item alone; the short one
// takes every card row of the order, the last one's code and price standing, and knows no personalisation
// by the card's code.
TEST_F(CardOverviewEdges, OnlyTheFullOverviewKeepsToTheOrderedItem) {
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}, {"K-12-PL1", 50, 20}});
    const QString second = books.lines(ordered)[1][skpzhb::cislopz];
    const DocumentNumber order = production(ordered, "S-1", Date(2026, 2, 2), second);
    const QStringList fields{"KODVYR", "NAKLAD", "CENAKART", "DATIFIKACE", "CENADAT"};
    EXPECT_THAT(overview("GENDOCKORVADINE", {order}, Value(false), fields),
                ElementsAre("K-12-PL1|50|20|JEDNORÁZOVÁ|20"));
    EXPECT_THAT(overview("GENDOCSPKORVADINE", {order}, Value(false), fields),
                ElementsAre("K-12-PL1|150|20||0"));
}

// The init routines give the empty result with the caller's table selected and name it to the report
// generator's variable; an empty source gives an empty result, and the removers close it.
// The wait window tells every tenth source row how far the overview has come: of 20 orders at the 10th and
// the 20th row, 50 and 100 per cent in the picture "999.99 %"; 9 orders show none.
TEST_F(CardOverviewEdges, EveryTenthOrderTellsHowFarTheOverviewHasCome) {
    for (const auto& [count, told] :
         {std::pair{20, QStringList{"Zpracováno  50.00 %", "Zpracováno 100.00 %"}},
          std::pair{9, QStringList{}}}) {
        std::vector<DocumentNumber> orders;
        for (int order = 1; order <= count; ++order)
            orders.push_back(production({}, QString("SN-%1").arg(order), Date(2026, 2, 1)));
        for (const char* generator : {"GENDOCKORVADINE", "GENDOCSPKORVADINE"}) {
            const ScriptedPrompter script;
            overview(generator, orders, Value(false), {"VCISLO"});
            QStringList shown;
            for (const QString& notice : script.notices())
                if (notice.startsWith("Zpracováno"))
                    shown << QString(notice).replace(u',', u'.');
            EXPECT_EQ(shown, told) << generator << " " << count;
        }
        for (const DocumentNumber& order : orders) {
            Cursor headers = openHeaders(books.unit("VY"));
            if (headers.seek(order))
                headers.remove(WriteContext(books.unit("VY")));
        }
    }
}

TEST_F(CardOverviewEdges, TheInitRoutinesNameTheirResultAndAnEmptySourceGivesNone) {
    for (const auto& [init, generator, remover, alias] :
         {std::tuple{"INITDOCKORVADINE", "GENDOCKORVADINE", "DELDOCKORVADINE", "DocKorvadine"},
          {"INITDOCSPKORVADINE", "GENDOCSPKORVADINE", "DELDOCSPKORVADINE", "DocSpKorvadine"}}) {
        SCOPED_TRACE(init);
        variables::assign("_ZobrazenySoubor", Value(QString()));
        workAreas::add("VYPOHB", openHeaders(books.unit("VY")));
        workAreas::select("VYPOHB");
        EXPECT_EQ(registry().call(init, {}), Value(true));
        EXPECT_EQ(workAreas::selected(), "VYPOHB");
        EXPECT_EQ(variables::find("_ZobrazenySoubor")->text(), alias);
        ASSERT_TRUE(workAreas::find(alias));
        EXPECT_EQ(workAreas::get(alias).rowCount(), 0);
        workAreas::close("VYPOHB");
        EXPECT_TRUE(overview(generator, {}, Value(false), {"VCISLO"}).isEmpty());
        workAreas::close("VYPOHB");
        EXPECT_EQ(registry().call(remover, {}), Value(true));
        EXPECT_FALSE(workAreas::find(alias));
        EXPECT_EQ(registry().call(remover, {}), Value(true));
    }
    variables::release("_ZobrazenySoubor");
}

QString shapeOf(const QString& alias) {
    QStringList fields;
    for (const FieldDefinition& field : workAreas::get(alias).shape()->structure()->fields())
        fields << field.name.toUpper() + u' ' + field.typeText();
    return fields.join("; ");
}

// The fields of both overviews in their order, with their widths, and the rows in the order of S/N and due
// date whatever the order of the production orders.
TEST_F(CardOverviewEdges, TheResultsHaveTheirFieldsAndRunBySerialAndDueDate) {
    const DocumentNumber ordered = books.write("OP", {{"KP-A", 100, 10}});
    const DocumentNumber second = production(ordered, "S-2", Date(2026, 2, 2));
    const DocumentNumber later = production(ordered, "S-1", Date(2026, 2, 9));
    const DocumentNumber first = production(ordered, "S-1", Date(2026, 2, 2));
    EXPECT_THAT(overview("GENDOCKORVADINE", {second, later, first}, Value(false), {"VCISLO", "TERMIN"}),
                ElementsAre("S-1|02.02.2026", "S-1|09.02.2026", "S-2|02.02.2026"));
    EXPECT_EQ(
        shapeOf("DocKorvadine"),
        "VCISLO C 32; POPIS C 200; VYSTDAT D; TERMIN D; SMLTERMIN D; PRIPREXP D; PEVTERMIN N 1; DATAK D; "
        "DATMONT D; NAKLAD N 12,3; DATIFIKACE C 100; EXPEDOVANO N 12,3; JAKOST1 N 12,3; JAKOST2 N 12,3; "
        "JAKOSTO N 12,3; CENAKART N 12,3; CENADAT N 12,3; BARLIC N 2; BARRUB N 2; BARMETAL N 2; "
        "BARJINE N 2; KODTYP C 200; KODMIST C 200; KODPOZN C 200; CKTYP C 200; CKMIST C 200; "
        "CKPOZN C 200; PPTYP C 200; PPPOZN C 200; TPTYP C 200; TPMIST C 200; TPPOZN C 200; "
        "EMBTYP C 200; EMBPOZN C 200; CIP C 200; MP C 200; KODVYR C 15; TLKARTY N 10; PRODEJCE C 20");
    EXPECT_THAT(overview("GENDOCSPKORVADINE", {second, later, first}, Value(false), {"VCISLO", "TERMIN"}),
                ElementsAre("S-1|02.02.2026", "S-1|09.02.2026", "S-2|02.02.2026"));
    EXPECT_EQ(shapeOf("DocSpKorvadine"),
              "VCISLO C 32; POPIS C 200; VYSTDAT D; TERMIN D; DATAK D; DATMONT D; NAKLAD N 12,3; "
              "DATIFIKACE C 100; EXPEDOVANO N 12,3; JAKOST1 N 12,3; JAKOST2 N 12,3; JAKOSTO N 12,3; "
              "CENAKART N 12,3; CENADAT N 12,3; KODVYR C 15; TLKARTY N 10; PRODEJCE C 20; MNPLAST N 12,3; "
              "MNOVER N 12,3; MNREZIE N 12,3");
}

} // namespace
} // namespace tavelorn

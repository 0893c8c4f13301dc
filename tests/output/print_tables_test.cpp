/*
 * Runs the openers and closers of print tables as formulas and checks which aliases they open, how
 * those are related and how many rows a print then walks. A usual test writes documents with the
 * bookkeeper, opens their headers under an alias, narrows the range to one document, runs an
 * opener, steps through the rows and runs the closer. Work areas, the selected alias, the registry
 * and the formula variables are shared state, so an opener acts on whichever table is selected
 * when it runs. Later tests cover the recipient's address, block sums, temporary orders and
 * mailing by partner through the same state.
 */
#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/open_tables.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypres.h"
#include "handles/ucmevi.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Print tables opened beside a document header, as catalogue formulas and the document print open them.
class PrintTables : public BooksTest {
protected:
    // Both sets of functions must be in the registry before the first formula names one of them.
    PrintTables() {
        registerPrintTables(registry());
        registerPrintFormulas(registry());
    }

    // The formulas are run for their effect on the work areas; the logical result only tells
    // whether the function reported success.
    static bool run(const QString& formula) { return Formula(formula).evaluate().logical(); }

    /// The aliases whose rows repeat a row of the parent, in their order.
    static QStringList repeating(const QString& parent) {
        QStringList children;
        for (const Relation& relation : workAreas::relations(parent)) {
            // A plain look-up, such as the partner related to a header, has no oneToMany and is
            // left out. Aliases are lowered so that comparisons do not depend on their case.
            if (relation.oneToMany)
                children << relation.child.toLower();
        }
        return children;
    }

    /// How many times the document's header prints, and each of its items with it.
    static int printedRows(const QString& alias) {
        int rows = 0;
        Cursor& header = workAreas::get(alias);
        // skipRelated moves to the next matching child row before it leaves the parent, so a
        // header with two items counts 2 and one without items still counts 1. An empty range
        // counts 0, because top() fails at once.
        for (bool more = header.top(); more; more = workAreas::skipRelated(alias))
            ++rows;
        return rows;
    }
};

// ZAVRISB takes only its own alias off the one-to-many list, while ZAVRIDESC empties the list for
// its neighbours too.
TEST_F(PrintTables, OpenersAddToTheListAndTheFamilyClosersClearIt) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}, {"A2", 2, 50}});
    OpenF header{"hlavicky", books.unitOf(sold).open(sypohb::table, "doklad")};
    header->setRange({KeyPiece(sold)});

    EXPECT_TRUE(run("OTEVRIUC()"));
    EXPECT_TRUE(run("OTEVRIDESC()"));
    EXPECT_TRUE(run("OTEVRISB('SKCISL' + gskciakt, 'kod', 'zbozi', 'prkod', .T.)"));
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
    EXPECT_THAT(repeating("hlavicky"), ElementsAre("tiskuchb", "tiskdesc", "zbozi"));
    // The two invoice items make the two rows; tiskdesc and zbozi are on the list but add none.
    EXPECT_EQ(printedRows("hlavicky"), 2);

    EXPECT_TRUE(run("ZAVRISB('zbozi', 'prkod')"));
    EXPECT_EQ(workAreas::find("zbozi"), nullptr);
    EXPECT_THAT(repeating("hlavicky"), ElementsAre("tiskuchb", "tiskdesc"));

    EXPECT_TRUE(run("ZAVRIDESC()"));
    EXPECT_EQ(workAreas::find("tiskdesc"), nullptr);
    // tiskuchb is still open here but no longer repeats the header, so the count falls from 2 to
    // 1. Its table and its remaining relation go only with ZAVRIUC().
    EXPECT_THAT(repeating("hlavicky"), IsEmpty());
    EXPECT_EQ(printedRows("hlavicky"), 1);
    EXPECT_TRUE(run("ZAVRIUC()"));
    EXPECT_EQ(workAreas::find("tiskuchb"), nullptr);
    EXPECT_THAT(workAreas::relations("hlavicky"), IsEmpty());
}

// The opener runs before any range is set, and the relation then follows the header through each
// later range.
TEST_F(PrintTables, RequestItemsRepeatTheirHeaderWhichPrintsAlsoWithoutThem) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}, {"A2", 2, 50}, {"A1", 3, 90}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    OpenF header{"hlavicky", books.unitOf(order).open(sypohb::table, "doklad")};
    EXPECT_TRUE(run("OTEVRIPZ()"));
    EXPECT_THAT(repeating("hlavicky"), ElementsAre("tiskpzhb"));

    header->setRange({KeyPiece(order)});
    // A1 stands on two request lines, and each line prints: three rows, not one for each code.
    EXPECT_EQ(printedRows("hlavicky"), 3);
    header->setRange({KeyPiece(invoice)});
    // The invoice has no request items, so its header prints once with tiskpzhb at its end, where
    // a layout finds no item.
    EXPECT_EQ(printedRows("hlavicky"), 1);
    EXPECT_TRUE(workAreas::get("tiskpzhb").atEnd());

    EXPECT_TRUE(run("ZAVRIPZ()"));
    EXPECT_EQ(workAreas::find("tiskpzhb"), nullptr);
    EXPECT_THAT(workAreas::relations("hlavicky"), IsEmpty());
}

// The argument of OTEVRICISL chooses the code list: an empty kind finds the goods A1, VK finds the
// work MONTAZ. Both are opened under the one alias tiskcisl, so each turn closes it before the
// next opens it.
TEST_F(PrintTables, AnItemIsNamedFromTheListOfItsKind) {
    books.addWork("MONTAZ", {{Field<QString>("popis"), "Montáž na místě"}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}, {"MONTAZ", 2, 500}});
    OpenF items{"polozky", books.unitOf(sold).open(skuchb::table, "cislouc")};
    ASSERT_TRUE(items->seek(sold));
    for (const auto& [kind, code, name] : {std::tuple{"", "A1", "A1"}, {"VK", "MONTAZ", "Montáž na místě"}}) {
        // The cursor only moves forward from the first item of the invoice, so the cases must
        // stand in the order in which the items were written.
        while (items->record()[skuchb::kod] != code)
            items->next();
        ASSERT_TRUE(run(QString("OTEVRICISL('%1')").arg(kind)));
        EXPECT_EQ(Formula("tiskcisl.popis").evaluate().text().trimmed(), name);
        EXPECT_TRUE(run("ZAVRICISL()"));
        EXPECT_EQ(workAreas::find("tiskcisl"), nullptr);
    }
}

// With no DocumentPrintTables there is no item table to hang details on. The openers and closers
// still return true, so a formula that calls them goes on.
TEST_F(PrintTables, ItemDetailsWaitForADocumentPrint) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    OpenF header{"hlavicky", books.unitOf(sold).open(sypohb::table, "doklad")};
    EXPECT_TRUE(run("OTEVRISC('X', '') AND OTEVRIKOMP()"));
    EXPECT_EQ(workAreas::find("tiskschb"), nullptr);
    EXPECT_EQ(workAreas::find("tiskkomp"), nullptr);
    EXPECT_TRUE(run("ZAVRISC() AND ZAVRIKOMP()"));
}

TEST_F(PrintTables, LayersHangBehindTheItemsOfTheDocumentPrint) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    books.write("FP", {{"A1", 2, 100}, {"A1", 2, 120}});
    // Three pieces of A1 are more than either receipt of two, so the sale has to draw on both. A2
    // was never received.
    const DocumentNumber sold = books.write("FV", {{"A1", 3, 300}, {"A2", 1, 50}});
    const Unit unit = books.unitOf(sold);
    const UnitScope printing(unit);
    OpenF header{"hlavicky", unit.open(sypohb::table, "doklad")};
    header->setRange({KeyPiece(sold)});
    // Declared after the header, so it is destroyed first, while the header's work area is still
    // there.
    const DocumentPrintTables tables(unit, "hlavicky");

    ASSERT_TRUE(run("OTEVRISC('X', '')"));
    // The layers are related to the items, not to the header, so a walk from the header goes down
    // two levels: header, item, layer.
    EXPECT_THAT(repeating("tiskuchb"), ElementsAre("tiskschb"));
    // Two layers of A1, and A2 waiting for its delivery.
    EXPECT_EQ(printedRows("hlavicky"), 3);
    EXPECT_TRUE(run("ZAVRISC()"));
    EXPECT_EQ(workAreas::find("tiskschb"), nullptr);
    // With the layers gone, only the two items repeat the header again.
    EXPECT_EQ(printedRows("hlavicky"), 2);
}

// Of the four components of one request item, the second carries an invoice item number and the
// third is cancelled. Only the first and the fourth are printed.
TEST_F(PrintTables, ARequestPrintsItsOwnLiveComponentsOnly) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    const Unit unit = books.unitOf(order);
    const QString item = books.lines(order)[0][skpzhb::cislopz];
    Cursor components = unit.open(skkomp::table);
    struct Component {
        const char* kod;
        QString invoiced;
        bool cancelled;
    };
    // Raised before each use, so the components are numbered 1 to 4 and the three rows of A2 stay
    // distinct.
    int detail = 0;
    for (const Component& each : {Component{"A1", "", false},
                                  Component{"A2",
                                            "FV0120260001"
                                            "00000001",
                                            false},
                                  Component{"A2", "", true}, Component{"A2", "", false}})
        components.insert({{skkomp::cislopz, item},
                           {skkomp::cislouc, each.invoiced},
                           {skkomp::detno, ++detail},
                           {skkomp::typ, "SK"},
                           {skkomp::kod, each.kod},
                           {skkomp::zruseno, each.cancelled}});
    const UnitScope printing(unit);
    OpenF header{"hlavicky", unit.open(sypohb::table, "doklad")};
    header->setRange({KeyPiece(order)});
    const DocumentPrintTables tables(unit, "hlavicky");
    ASSERT_TRUE(run("OTEVRIKOMP()"));

    QStringList printed;
    Cursor& headers = workAreas::get("hlavicky");
    // Each step moves to the next component of the item. The formula reads the component and its
    // row in the goods list together, which shows that tiskskci follows tiskkomp.
    for (bool more = headers.top(); more; more = workAreas::skipRelated("hlavicky"))
        printed << Formula("ALLTRIM(tiskkomp.kod) + ' ' + ALLTRIM(tiskskci.kod)").evaluate().text();
    EXPECT_THAT(printed, ElementsAre("A1 A1", "A2 A2"));
    EXPECT_TRUE(run("ZAVRIKOMP()"));
    // One closer takes away all three aliases, the list of works included, although no component
    // here is a work.
    for (const char* alias : {"tiskkomp", "tiskskci", "tiskvkci"})
        EXPECT_EQ(workAreas::find(alias), nullptr) << alias;
}

// The values are tied to a row by the name of the code list in cisel and by the row's code in
// klic. A1 has two values and A2 one, which makes three printed rows.
TEST_F(PrintTables, ACodeListRowPrintsOnceForEachOfItsPropertyValues) {
    Cursor values = openTable(sypres::table);
    for (const auto& [row, property, value] :
         {std::tuple{"A1", "BARVA", "CERVENA"}, {"A1", "VELIKOST", "XL"}, {"A2", "BARVA", "MODRA"}})
        values.insert({{sypres::cisel, "SKCISL"},
                       {sypres::klic, row},
                       {sypres::vlastn, property},
                       {sypres::vkod, value}});
    // Ordered by code, so that the rows of A1 come before A2. KOD without an alias in the formula
    // below is read from this selected table.
    OpenF list{"seznam", openTable(skcisl::table, "kod")};
    ASSERT_TRUE(run("OTEVRIPROP('SKCISL')"));
    QStringList printed;
    for (bool more = list->top(); more; more = workAreas::skipRelated("seznam"))
        printed << Formula("ALLTRIM(KOD) + ' ' + ALLTRIM(tiskpres.vkod)").evaluate().text().trimmed();
    EXPECT_THAT(printed, ElementsAre("A1 CERVENA", "A1 XL", "A2 MODRA"));
    EXPECT_TRUE(run("ZAVRIPROP()"));
    EXPECT_THAT(workAreas::relations("seznam"), IsEmpty());
}

TEST_F(PrintTables, ReadsALineOfALongTextBlock) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    Cursor texts = books.unitOf(sold).open(sydesc::table, "doklad");
    for (const auto& [type, text] :
         {std::pair{"A1", "Dodáno na stavbu"}, {"A2", "Převzal p. Dvořák"}, {" 1", "Děkujeme za objednávku"}})
        texts.insert({{sydesc::doklad, sold}, {sydesc::typ, type}, {sydesc::popis, text}});
    OpenF header{"hlavicky", books.unitOf(sold).open(sypohb::table, "doklad")};
    ASSERT_TRUE(run("OTEVRIDESC()"));
    const Registry& names = registry();
    EXPECT_EQ(names.call("VRATDESC", {sold.text(), 2, "A"}).text(), "Převzal p. Dvořák");
    // Block A has no third line, and the result is an empty text rather than an error.
    EXPECT_EQ(names.call("VRATDESC", {sold.text(), 3, "A"}).text(), "");
    EXPECT_EQ(names.call("VRATDESC", {sold.text(), 1}).text(), "Děkujeme za objednávku");
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
}

// The caller's header has a position, a relation and an alias of its own, and all three must
// outlast the print tables.
TEST_F(PrintTables, TheDocumentPrintGivesTheHeaderBackAsItFoundIt) {
    books.addItem("A3");
    books.write("FP", {{"A1", 5, 100}, {"A2", 5, 100}, {"A3", 5, 100}});
    // Returns the number of the delivery note. The order has to be permitted before it is
    // delivered, and the receipts above put the goods in stock first.
    const auto delivered = [&](const std::vector<Line>& lines) {
        const DocumentNumber order = books.write("OP", lines);
        books.permit(order);
        return books.deliver(order);
    };
    const DocumentNumber first = delivered({{"A1", 1, 200}, {"A2", 1, 200}});
    const DocumentNumber second = delivered({{"A3", 1, 200}});
    const Unit unit = books.unitOf(first);
    OpenF header{"rejstrik", unit.open(sypohb::table, "doklad")};
    OpenF partners{"partneri", unit.open(obprtn::table, "partner")};
    workAreas::relate("rejstrik", {.child = "partneri", .key = "prno + prkod"});
    // Stands on the second note on purpose, while the first is printed, so that a position not
    // given back would show.
    ASSERT_TRUE(header->seek(second));
    {
        // The partners were opened last and are selected, so the header is selected again before
        // the print tables open beside it.
        const Selection printed("rejstrik");
        const DocumentPrintTables tables(unit, "rejstrik");
        EXPECT_THAT(repeating("rejstrik"), ElementsAre("tiskzbhb"));
        header->setRange({KeyPiece(first)});
        EXPECT_EQ(printedRows("rejstrik"), 2);
        // Counting left the cursor past the last row; going back to the top brings the related
        // tables to the first item, A1.
        header->top();
        EXPECT_EQ(workAreas::get("tiskcisl").record()[skcisl::kod], "A1");
        // The second note lies outside the range of the first, so the range is lifted before the
        // scope ends and the header returns to its old row.
        header->setRange({});
    }
    EXPECT_EQ(header->record()[sypohb::doklad], second);
    EXPECT_EQ(workAreas::find("tiskzbhb"), nullptr);
    EXPECT_EQ(workAreas::find("tiskcisl"), nullptr);
    ASSERT_EQ(workAreas::relations("rejstrik").size(), 1u);
    EXPECT_EQ(workAreas::relations("rejstrik")[0].child.toLower(), "partneri");
}

// Without DALKONT the document's contact person is looked up among the contacts on the partner's
// card, and the address with the same number is taken. With DALKONT the separate contact rows
// decide.
TEST_F(PrintTables, TheRecipientIsThePartnersAddressOfTheContactPerson) {
    books.addPartner("BETA", {{obprtn::kontakt, "Jana Malá"},
                              {obprtn::email, "mala@beta.cz"},
                              {obprtn::kontakt1, "Petr Veselý"},
                              {obprtn::email1, "vesely@beta.cz"}});
    const Unit unit = books.unit("FV");
    Cursor contacts = unit.open(obkont::table, "partner");
    Record contact = contacts.newRecord();
    contact.set(obkont::prno, unit.partnerUnit()).set(obkont::prkod, "BETA");
    contacts.insert(contact.set(obkont::kontakt, "Petr Veselý").set(obkont::email, "o'brien@beta.cz"));
    contacts.insert(Record(contact)
                        .set(obkont::kontakt, "Jana Malá")
                        .set(obkont::email, "stara@beta.cz")
                        .set(obkont::zruseno, true));

    Record header = unit.open(sypohb::table).newRecord();
    header.set(sypohb::prno, unit.partnerUnit()).set(sypohb::prkod, "BETA");
    // Changes the one shared header record at each call, so only the contact person differs
    // between the cases.
    const auto recipient = [&](const QString& person) {
        header.set(sypohb::kosoba, person);
        return recipientAddress(unit, header).value().toDisplay();
    };
    EXPECT_EQ(recipient("Petr Veselý"), "vesely@beta.cz");
    EXPECT_EQ(recipient("Jana Malá"), "mala@beta.cz");
    // A person not on the card gives a logical false, not an empty text.
    EXPECT_EQ(recipient("Karel Neznámý"), Value(false).toDisplay());

    firm.set("DALKONT", true, {.module = "OB"});
    EXPECT_EQ(recipient("Petr Veselý"), "o'brien@beta.cz");
    // The cancelled row yields an empty text; the address on the partner's card is not used in its
    // place.
    EXPECT_EQ(recipient("Jana Malá"), "") << "her contact row is cancelled";

    const Unit assets = books.unit("MA");
    // Here there is no value at all, which differs from the false of an unknown person and the
    // empty text of a cancelled one.
    EXPECT_FALSE(recipientAddress(assets, assets.open(ucmevi::table).newRecord()))
        << "an asset card names no contact person";
}

// Seven rows carry the amounts 1 to 7, so each expected sum can be worked by hand.
TEST_F(PrintTables, SumsTheAmountsOfEachBlockOfRows) {
    Cursor scratch = books.unit("FV").open(sypohb::table, "doklad");
    WriteContext asItIs;
    asItIs.replica = true;
    for (int serial = 1; serial <= 7; ++serial)
        scratch.insert({{sypohb::doklad, DocumentNumber("EV", "09", serial)}, {sypohb::devcastka, serial}},
                       asItIs);
    scratch.setRange({KeyPiece(Prefix{"EV09"})});
    OpenF rows{"bloky", std::move(scratch)};
    // Stands on the third row, so that the check at the end can tell that summing leaves the
    // cursor where it was.
    rows->seek(Prefix{DocumentNumber("EV", "09", 3).text()});
    const auto sums = [] {
        EXPECT_TRUE(run("GENBPDEVCASTKY()"));
        QStringList text;
        for (const Value& sum : variables::find("_bpdevcastky")->array())
            text << sum.toDisplay();
        return text;
    };
    // Without _pocrad the whole range is one block: 1 + 2 + ... + 7 = 28.
    EXPECT_THAT(sums(), ElementsAre("28"));
    const Scope blocks{{"_pocrad", 3}};
    // Blocks of three rows: 1+2+3 = 6, 4+5+6 = 15, and the last, shorter block holds only 7. The
    // new array replaces the earlier one.
    EXPECT_THAT(sums(), ElementsAre("6", "15", "7"));
    EXPECT_EQ(rows->record()[sypohb::devcastka], 3_d);
    EXPECT_TRUE(run("DELBPDEVCASTKY()"));
    EXPECT_FALSE(variables::exists("_bpdevcastky"));
}

TEST_F(PrintTables, OrdersATableForAWhileAndGivesItsOrderBack) {
    books.addItem("A3");
    books.addItem("B1");
    Cursor items = openTable(skcisl::table, "kod");
    items.setFilter("KOD <> 'A2'");
    OpenF other{"jiny", openTable(skcisl::table, "kod")};
    // Opened last, so seznam is the selected table and the one that GENIDX orders when no alias is
    // given.
    OpenF list{"seznam", std::move(items)};
    const auto codes = [](const QString& alias) {
        QStringList seen;
        Cursor& rows = workAreas::get(alias);
        for (bool more = rows.top(); more; more = rows.next())
            seen << rows.record()[skcisl::kod];
        return seen;
    };
    // A1 last.
    const QString key = "\"IIF(KOD == 'A1', 'ZZ', KOD)\"";
    ASSERT_TRUE(run("GENIDX(" + key + ", '')"));
    // A2 is missing because the filter set on the table before it was opened still holds under the
    // new order.
    EXPECT_THAT(codes("seznam"), ElementsAre("A3", "B1", "A1"));
    ASSERT_TRUE(run("GENIDX(" + key + ", \"KOD <> 'B1'\")"));
    // The condition of the second call leaves out B1 on top of the table's own filter.
    EXPECT_THAT(codes("seznam"), ElementsAre("A3", "A1"));
    ASSERT_TRUE(run("GENIDX(" + key + ", '', 'jiny')"));
    // A third argument orders another table than the selected one. It has no filter, so A2 appears
    // here.
    EXPECT_THAT(codes("jiny"), ElementsAre("A2", "A3", "B1", "A1"));

    EXPECT_TRUE(run("DELIDX('jiny') AND DELIDX()"));
    EXPECT_EQ(workAreas::get("jiny").order().tag.toLower(), "kod");
    EXPECT_FALSE(variables::exists("PuvodniTrideni"));
    EXPECT_TRUE(workAreas::get("seznam").order().tag.isEmpty());
}

TEST_F(PrintTables, MailsOrFaxesEachPartnerHisOwnOutput) {
    books.addPartner("BETA", {{obprtn::email1, "ucetni@beta.cz"}, {obprtn::telefon1, "+420 541 000 111"}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    OpenF header{"hlavicky", books.unitOf(sold).open(sypohb::table, "doklad")};
    ASSERT_TRUE(header->seek(sold));
    // URCI_ADRESU holds the text of a formula, not an address. It is evaluated on the current
    // header row, so the header must stand on the partner's document.
    const auto address = [] { return Formula(variables::find("URCI_ADRESU")->text()).evaluate().text(); };

    EXPECT_TRUE(run("EMAILTO('E2', 'A')"));
    // E2 takes the second address of the card, email1. The second argument A turns on EMAIL_AUTO,
    // and an empty one turns it off.
    EXPECT_EQ(address(), "ucetni@beta.cz");
    EXPECT_EQ(variables::find("SKUP_TISK")->text(), "PRKOD");
    EXPECT_TRUE(variables::find("EMAIL_AUTO")->logical());
    EXPECT_TRUE(run("EMAILTO('T2', '')"));
    // T2 takes the second telephone, telefon1, and marks it as a fax number by the prefix.
    EXPECT_EQ(address(), "FAX:+420 541 000 111");
    EXPECT_FALSE(variables::find("EMAIL_AUTO")->logical());

    // The second call finds the variables already gone and still returns true.
    EXPECT_TRUE(run("EMAILTOEND() AND EMAILTOEND()"));
    for (const char* name : {"SKUP_TISK", "EMAIL_AUTO", "URCI_ADRESU"})
        EXPECT_FALSE(variables::exists(name)) << name;
    EXPECT_TRUE(run("EMAILTO('X9', '')"));
    // An unknown code leaves a logical false in URCI_ADRESU instead of a formula, while EMAILTO
    // itself still returns true.
    EXPECT_FALSE(variables::find("URCI_ADRESU")->logical());
    EXPECT_TRUE(run("SETSKUPTISK('PRKOD + DTOS(VYSTDAT)') AND EMAILTOEND()"));
}

} // namespace
} // namespace tavelorn

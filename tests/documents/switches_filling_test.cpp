// The rights and settings that change how a new document is filled from another one. Each row sets its switch
// in the firm's data, opens the new document from its source as the new-document step of a window does
// (`nactinova`, `novydoc`) and compares what it got with what it gets without the switch. The tests after the
// table follow the switches of the item save, the document save and the choice of a source the same way.

#include "core/context/unit.h"
#include "documents/filling/document_choice.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_save.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "pricing/amounts/currency.h"
#include "pricing/lines/line_amounts.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class SwitchesFilling;

struct FillSwitch {
    const char* name;
    /// How the firm gets the switch.
    std::function<void(SwitchesFilling&)> set;
    /// What the user does; it gives what he sees of the new document.
    std::function<QString(SwitchesFilling&)> act;
    QString without, with;
};

class SwitchesFilling : public BooksTest, public testing::WithParamInterface<FillSwitch> {
public:
    using BooksTest::books;
    using BooksTest::firm;
    using BooksTest::user;

    SwitchesFilling() {
        books.addWork("W1");
        books.addItem("SN", {{skcisl::serno, true}});
        books.write("FP", {{"A1", 100, 100}, {"A2", 100, 100}});
        books.write("FP", {{.kod = "SN", .mnoz = 2, .price = 50, .serialNumbers = {"S1", "S2"}}});
    }

    /// A new document of the module that follows from `source`, filled as its window fills it.
    std::unique_ptr<EditedDocument> opened(const QString& module, const DocumentNumber& source,
                                           bool creditNote = false) {
        auto document = std::make_unique<EditedDocument>(books.unit(module));
        makeCurrent(document->unit());
        document->impdoklad = source;
        document->creditNote = creditNote;
        nactinova(*document);
        novydoc(*document);
        return document;
    }

    /// An order of ALFA for A1 4 at 200 and A2 2 at 100, permitted to be delivered.
    DocumentNumber permittedOrder(const std::function<void(Record& row, int line)>& change = {}) {
        const DocumentNumber order = books.write("OP", {{"A1", 4, 200}, {"A2", 2, 100}});
        if (change)
            books.change(order, {}, change);
        books.permit(order);
        return order;
    }

    /// "A1 4 200" for each live item of an invoice's copy, with the field asked for in place of the price.
    static QString invoiceItems(EditedDocument& document, const Field<Decimal>& shown = skuchb::djcena) {
        QStringList rows;
        for (const Record& row : document.items().clone().all())
            rows << row[skuchb::kod] + " " + row[skuchb::mnoz].toString() + " " + row[shown].toString();
        return rows.join(", ");
    }

    static QString invoiceText(EditedDocument& document, const Field<QString>& shown) {
        QStringList rows;
        for (const Record& row : document.items().clone().all())
            rows << row[skuchb::kod] + " " + row[shown];
        return rows.join(", ");
    }

    /// The requested items of an order taken over from another, with one field of each.
    static QString requestText(EditedDocument& document, const Field<QString>& shown) {
        QStringList rows;
        for (const Record& row : document.items().clone().all())
            rows << row[skpzhb::kod] + " " + row[skpzhb::mnoz].toString() + " " + row[shown];
        return rows.join(", ");
    }

    /// Whether the new items of an order point back to those of its source.
    static QString linksOf(EditedDocument& document, const Field<QString>& link) {
        QStringList rows;
        for (const Record& row : document.items().clone().all())
            rows << row[skpzhb::kod] + (row[link].startsWith(u"OP") ? " linked" : " blank");
        return rows.join(", ");
    }
};

const FillSwitch switches[] = {
    {"ZOBRFPOL", [](SwitchesFilling& t) { t.firm.set("ZOBRFPOL", true, {"FV"}); },
     [](SwitchesFilling& t) { return t.invoiceItems(*t.opened("FV", t.permittedOrder())); },
     "A1 4 200, A2 2 100", ""},

    {"AKTDJCENU",
     [](SwitchesFilling& t) {
         t.books.addSalePrice("A1", 300);
         t.books.addSalePrice("A2", 150);
         t.firm.set("AKTDJCENU", true, {"FV"});
     },
     [](SwitchesFilling& t) { return t.invoiceItems(*t.opened("FV", t.permittedOrder())); },
     "A1 4 200, A2 2 100", "A1 4 300, A2 2 150"},

    {"AKTDPHK",
     [](SwitchesFilling& t) {
         t.firm.set("AKTDPHK", true, {"SK"});
         t.user.expect("Převzít kódy DPH z karet položek?", Answer::Ok);
     },
     [](SwitchesFilling& t) {
         const DocumentNumber order = t.permittedOrder();
         // The card's rate was lowered after the order was written.
         Cursor cards = t.books.unit("SK").open(skcisl::table, "kod");
         cards.seek("A1");
         cards.update({{skcisl::dphprod, "T12"}});
         return t.invoiceText(*t.opened("FV", order), skuchb::dphkod);
     },
     "A1 T21, A2 T21", "A1 T12, A2 T21"},

    {"FAKTMNOZ",
     [](SwitchesFilling& t) {
         registry().routine("HALFDUE", [] { return QString("mnoz / 2"); });
         t.firm.set("FAKTMNOZ", "HALFDUE", {"FV"});
     },
     [](SwitchesFilling& t) {
         t.books.changeUnit("FV", {{syjedn::povol, 0}});
         const DocumentNumber order = t.books.write("OP", {{"A1", 4, 200}, {"A2", 2, 100}});
         return t.invoiceItems(*t.opened("FV", order), skuchb::mnoz);
     },
     "A1 4 4, A2 2 2", "A1 2 2, A2 1 1"},

    {"TRIDXALI", [](SwitchesFilling& t) { t.firm.set("TRIDXALI", "ARADEK", {"FV"}); },
     [](SwitchesFilling& t) {
         const DocumentNumber order =
             t.permittedOrder([](Record& row, int line) { row.set(skpzhb::aradek, line == 0 ? "Z" : "A"); });
         return t.invoiceItems(*t.opened("FV", order));
     },
     "A1 4 200, A2 2 100", "A2 2 100, A1 4 200"},

    {"KOPIRUJSK",
     [](SwitchesFilling& t) {
         t.firm.set("KOPIRUJSK", true, {"FV"});
         t.firm.set("INS", true, {.module = "FV", .unit = "01"});
     },
     [](SwitchesFilling& t) {
         const DocumentNumber sale = t.books.write("FV", {{"A1", 2, 100}, {"W1", 1, 50}});
         return t.invoiceItems(*t.opened("FV", sale), skuchb::mnoz);
     },
     "W1 1 1, ZAOKROUHLENI 1 1", "A1 2 2, W1 1 1, ZAOKROUHLENI 1 1"},

    {"DOBRLOK", [](SwitchesFilling& t) { t.firm.set("DOBRLOK", "02", {"FV"}); },
     [](SwitchesFilling& t) {
         const DocumentNumber sale = t.books.write("FV", {{"A1", 2, 100}});
         return t.invoiceText(*t.opened("FV", sale, true), skuchb::lokace);
     },
     "A1 01", "A1 02"},

    {"NEMENKURZ", [](SwitchesFilling& t) { t.firm.set("NEMENKURZ", true, {"FV"}); },
     [](SwitchesFilling& t) {
         t.books.addRate("EUR", Date(2026, 1, 1), 26);
         const DocumentNumber sale = t.books.write("FV", {{"A1", 1, 10}}, {.currency = "EUR", .rate = 25});
         return t.opened("FV", sale, true)->header()[sypohb::kurzmn].toString();
     },
     "26", "25"},

    {"NEPLNPHDAT", [](SwitchesFilling& t) { t.firm.set("NEPLNPHDAT", true, {"FV"}); },
     [](SwitchesFilling& t) { return t.opened("FV", t.permittedOrder())->header()[sypohb::phdat].toKey(); },
     "20260302", QString(8, u' ')},

    {"PREBPHDAT", [](SwitchesFilling& t) { t.firm.set("PREBPHDAT", true, {"FV"}); },
     [](SwitchesFilling& t) {
         t.books.on(Date(2026, 2, 20));
         const DocumentNumber order = t.permittedOrder();
         t.books.on(Date(2026, 3, 2));
         return t.opened("FV", order)->header()[sypohb::phdat].toKey();
     },
     "20260302", "20260220"},

    {"JENMNOBJE", [](SwitchesFilling& t) { t.firm.set("JENMNOBJE", true, {"OV"}); },
     [](SwitchesFilling& t) {
         const DocumentNumber order = t.books.write("OP", {{"A1", 4, 200}});
         t.books.change(order, {}, [](Record& row, int) { row.set(skpzhb::mnobje, 3); });
         return t.requestText(*t.opened("OV", order), skpzhb::kod);
     },
     "A1 4 A1", "A1 3 A1"},

    {"NEPLNARAD", [](SwitchesFilling& t) { t.firm.set("NEPLNARAD", true, {"OV"}); },
     [](SwitchesFilling& t) {
         return t.linksOf(*t.opened("OV", t.books.write("OP", {{"A1", 4, 200}})), skpzhb::aradek);
     },
     "A1 linked", "A1 blank"},

    {"NEPLNKRODK", [](SwitchesFilling& t) { t.firm.set("NEPLNKRODK", true, {"OV"}); },
     [](SwitchesFilling& t) {
         return t.linksOf(*t.opened("OV", t.books.write("OP", {{"A1", 4, 200}})), skpzhb::krodkaz);
     },
     "A1 linked", "A1 blank"},

    {"KRIZAK", [](SwitchesFilling& t) { t.firm.set("KRIZAK", true, {"OV"}); },
     [](SwitchesFilling& t) {
         const DocumentNumber order = t.books.write("OP", {{"A1", 4, 200}});
         const std::unique_ptr<EditedDocument> issued = t.opened("OV", order);
         if (!DocumentSaving::standard().save(*issued).saved())
             return QString("refused");
         const QString back = t.books.request(order)[skpzhb::krodkaz];
         return back.startsWith(u"OV") ? QString("points to the issued order") : "blank " + back;
     },
     "blank ", "points to the issued order"},

    {"PREBSESC", [](SwitchesFilling& t) { t.firm.set("PREBSESC", true, {"OP"}); },
     [](SwitchesFilling& t) {
         // An order of the issue side takes the serial numbers of its source only under the setting.
         const DocumentNumber order =
             t.books.write("OP", {{.kod = "SN", .mnoz = 2, .price = 100, .serialNumbers = {"S1", "S2"}}});
         QStringList numbers;
         const std::unique_ptr<EditedDocument> copy = t.opened("OP", order);
         for (const Record& row : copy->serialNumbers()->openAgain().all())
             numbers << row[skschb::scislo];
         numbers.sort();
         return numbers.join(", ");
     },
     "", "S1, S2"},

    {"PREBSKP", [](SwitchesFilling& t) { t.firm.set("PREBSKP", true, {"OV"}); },
     [](SwitchesFilling& t) {
         const DocumentNumber order = t.books.write(
             "OP", {{.kod = "A1", .mnoz = 4, .price = 200, .fields = {{skpzhb::skp, "ZARUKA"}}}});
         return t.requestText(*t.opened("OV", order), skpzhb::skp);
     },
     "A1 4 ", "A1 4 ZARUKA"},

    {"ZEMEOBJ", [](SwitchesFilling& t) { t.firm.set("ZEMEOBJ", true, {"OV"}); },
     [](SwitchesFilling& t) {
         const DocumentNumber order =
             t.books.write("OP", {{.kod = "A1", .mnoz = 4, .price = 200, .fields = {{skpzhb::zeme, "CZ"}}}},
                           {.fields = {{sypohb::doklno, "DE"}}});
         return t.requestText(*t.opened("OV", order), skpzhb::zeme);
     },
     "A1 4 CZ", "A1 4 DE"},
};

void PrintTo(const FillSwitch& row, std::ostream* out) {
    *out << row.name;
}

TEST_P(SwitchesFilling, ChangesWhatTheNewDocumentGets) {
    const FillSwitch& row = GetParam();
    EXPECT_EQ(row.act(*this), row.without) << "without " << row.name;
    row.set(*this);
    EXPECT_EQ(row.act(*this), row.with) << "with " << row.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, SwitchesFilling, testing::ValuesIn(switches),
                         [](const testing::TestParamInfo<FillSwitch>& info) { return info.param.name; });

/// The item save asks the function that PREDULPOL names whether the item may be saved, and runs the one that
/// POULPOL names once it is.
TEST_F(SwitchesFilling, PREDULPOLMayRefuseAnItemAndPOULPOLFollowsItsSave) {
    bool allowed = false;
    int after = 0;
    registry().routine("PREDPOL", [&allowed](const QString&) { return allowed; });
    registry().routine("POPOL", [&after](const QString&) { ++after; });
    EditedDocument invoice(books.unit("FV"));
    makeCurrent(invoice.unit());
    nactinova(invoice);
    invoice.header().set(sypohb::prkod, "ALFA");
    invoice.newCopies();
    const auto saved = [&invoice] {
        Record row = newItem(invoice);
        row.set(skuchb::kod, "A1").set(skuchb::mnoz, 1).set(skuchb::djcena, 100);
        PLNCENU(invoice.unit(), row, currencyOf(invoice.header()));
        EditedItem entry{invoice, row};
        return ulozpol(entry);
    };
    EXPECT_TRUE(saved());
    EXPECT_EQ(after, 0);

    firm.set("PREDULPOL", "PREDPOL", {"FV"});
    firm.set("POULPOL", "POPOL", {"FV"});
    EXPECT_FALSE(saved()) << "the function refuses it";
    EXPECT_EQ(after, 0);
    EXPECT_EQ(invoice.totals.doklcena, 100_d) << "the refused item counts for nothing (no VAT code given)";
    allowed = true;
    EXPECT_TRUE(saved());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(invoice.totals.doklcena, 200_d);
    EXPECT_EQ(invoiceItems(invoice, skuchb::mnoz), "A1 1 1, A1 1 1");
}

/// An invoice takes over the items of orders of its own side, or under DOBRMODUL of either side.
TEST_F(SwitchesFilling, DOBRMODULOffersTheOrdersOfBothSides) {
    const auto offered = [this] {
        QStringList modules;
        for (const Record& module : offeredModules(books.unit("FV"), {.type = "UCHB"}, false))
            modules << module[symods::kod];
        return modules;
    };
    EXPECT_TRUE(offered().contains("OP"));
    EXPECT_FALSE(offered().contains("OV"));
    firm.set("DOBRMODUL", true, {"FV"});
    EXPECT_TRUE(offered().contains("OP"));
    EXPECT_TRUE(offered().contains("OV"));
}

/// A unit's own partner is checked for his credit as a new document takes him, under KREDITINFO only.
TEST_F(SwitchesFilling, KREDITINFOChecksTheUnitsOwnPartner) {
    books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    books.on(Date(2026, 3, 3));
    books.changeUnit("OP", {{syjedn::prkod, "ALFA"}, {syjedn::prno, books.unit("OP").partnerUnit()}});
    const auto opened = [this] {
        EditedDocument order(books.unit("OP"));
        makeCurrent(order.unit());
        nactinova(order);
        return QString(order.header()[sypohb::prkod]);
    };
    EXPECT_EQ(opened(), "ALFA") << "taken without a word";
    firm.set("KREDITINFO", true, {"OP"});
    user.expect("Odběratel překročil nastavený kredit", Answer::Cancel);
    opened();
}

/// An item that takes the document over its ceiling is refused, or under NADSTROP the user may still save it.
TEST_F(SwitchesFilling, NADSTROPAsksWhereTheCeilingWouldRefuse) {
    firm.set("CENSTROP", 100, {"FV"});
    const auto saved = [this] {
        EditedDocument invoice(books.unit("FV"));
        makeCurrent(invoice.unit());
        nactinova(invoice);
        invoice.header().set(sypohb::prkod, "ALFA");
        invoice.newCopies();
        Record row = newItem(invoice);
        row.set(skuchb::kod, "A1").set(skuchb::mnoz, 1).set(skuchb::djcena, 200);
        PLNCENU(invoice.unit(), row, currencyOf(invoice.header()));
        EditedItem entry{invoice, row};
        return ulozpol(entry);
    };
    user.expect("Zboží nebylo přidáno.");
    EXPECT_FALSE(saved());
    firm.set("NADSTROP", true, {"FV"});
    user.expect("Přesto položku uložit?", Answer::Ok);
    EXPECT_TRUE(saved());
    user.expect("Přesto položku uložit?", Answer::Cancel);
    EXPECT_FALSE(saved());
}

/// Goods are received at a price, or under NULNAKCENA at none.
TEST_F(SwitchesFilling, NULNAKCENAReceivesGoodsWithoutAPrice) {
    const auto saved = [this] {
        EditedDocument issued(books.unit("OV"));
        makeCurrent(issued.unit());
        nactinova(issued);
        issued.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, issued.unit().partnerUnit());
        issued.newCopies();
        Record row = newItem(issued);
        row.set(skpzhb::kod, "A1").set(skpzhb::mnoz, 1).set(skpzhb::djcena, 0);
        PLNCENU(issued.unit(), row, currencyOf(issued.header()));
        EditedItem entry{issued, row};
        return ulozpol(entry);
    };
    user.expect("Příjem zboží musí mít nákupní cenu.");
    EXPECT_FALSE(saved());
    firm.set("NULNAKCENA", true, {"OV"});
    EXPECT_TRUE(saved());
}

/// A document saved without a tax date gets its issue date, or under NEPLNPHDAT stays without one; the
/// function that KONTROLAD names is the last check before the save and may refuse it.
TEST_F(SwitchesFilling, NEPLNPHDATAndKONTROLADAtTheSave) {
    int verdict = 5;
    registry().routine("KONTROLA", [&verdict](const QString&) { return verdict; });
    const auto save = [this] {
        EditedDocument order(books.unit("OP"));
        makeCurrent(order.unit());
        nactinova(order);
        order.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, order.unit().partnerUnit());
        order.header().set(sypohb::phdat, Date());
        order.newCopies();
        Record row = newItem(order);
        row.set(skpzhb::kod, "A1").set(skpzhb::mnoz, 1).set(skpzhb::djcena, 100);
        PLNCENU(order.unit(), row, currencyOf(order.header()));
        EditedItem entry{order, row};
        EXPECT_TRUE(ulozpol(entry));
        const SaveOutcome outcome = DocumentSaving::standard().save(order);
        return outcome.saved() ? books.header(order.number())[sypohb::phdat].toKey() : QString("refused");
    };
    EXPECT_EQ(save(), "20260302");
    firm.set("NEPLNPHDAT", true, {"OP"});
    EXPECT_EQ(save(), QString(8, u' '));
    firm.set("KONTROLAD", "KONTROLA", {"OP"});
    user.expect("Vyberte hrazený doklad nebo účet");
    EXPECT_EQ(save(), "refused");
    verdict = 0;
    EXPECT_EQ(save(), QString(8, u' '));
}

/// The choice of the series to invoice into offers direct sale only under FAKTPP.
TEST_F(SwitchesFilling, FAKTPPOffersTheUnitsOfDirectSale) {
    firm.set("INS", true, {.module = "FV", .unit = "01"});
    firm.set("FAKTJINE", true, {.module = "OP", .unit = "01"});
    const auto offered = [this] {
        QStringList seen;
        const DocumentNumber order = permittedOrder();
        const std::optional<FollowUp> plan = planFollowUp(
            firm.database(), {.source = order, .kind = "UC", .chooseSeries = [&](const QStringList& series) {
                                  seen = series;
                                  return QString();
                              }});
        if (plan)
            releaseSource(firm.database(), *plan);
        return seen;
    };
    EXPECT_FALSE(offered().contains("PP01"));
    firm.set("FAKTPP", true, {.module = "OP", .unit = "01"});
    EXPECT_TRUE(offered().contains("PP01"));
}

} // namespace
} // namespace tavelorn

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A1 "Šrouby": 10 received at 100 on 1 March, 5 at 120 on 5 March on an invoice whose tax date is
/// 20 March, 4 sold on 8 March; A2 "Matice": 2 received at 50 on 1 March and both sold on 8 March. The
/// generators run as their definitions' formulas run them, on the rows that the report generator selected.
class StockToDayEdges : public testing::Test {
protected:
    StockToDayEdges() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1", {{skcisl::popis, "Šrouby"}});
        books->addItem("A2", {{skcisl::popis, "Matice"}});
        books->on(Date(2026, 3, 1));
        books->write("FP", {{"A1", 10, 100}, {"A2", 2, 50}});
        books->on(Date(2026, 3, 5));
        Head late;
        late.fields = {{sypohb::phdat, Date(2026, 3, 20)}};
        books->write("FP", {{"A1", 5, 120}}, late);
        books->on(Date(2026, 3, 8));
        const DocumentNumber order = books->write("OP", {{"A1", 4, 200}, {"A2", 2, 90}});
        books->permit(order);
        books->deliver(order);
        for (const char* name : {"_STAVDAT", "_STAV_DAT", "_BEZ_NUL"})
            variables::release(name);
    }

    ~StockToDayEdges() override {
        for (const char* name : {"_STAVDAT", "_STAV_DAT", "_BEZ_NUL"})
            variables::release(name);
    }

    /// The stock to the day, each row "item received issued state value-received value-issued value-state".
    QStringList stockToDay() {
        workAreas::close("pohyby");
        workAreas::add("pohyby", books->unit("SK").open(skrohb::table));
        workAreas::select("pohyby");
        EXPECT_TRUE(registry().call("STAV_KE_DNI", {QString()}).logical());
        EXPECT_EQ(workAreas::selected(), "DOCSKDSTAV");
        QStringList rows;
        for (const Record& row : workAreas::get("DocSkDStav").clone().all())
            rows << QStringList{row.value("KOD").as<QString>().trimmed(),
                                row.value("POPIS").as<QString>().trimmed(),
                                row.value("PRIJEM").as<Decimal>().toString(3),
                                row.value("VYDEJ").as<Decimal>().toString(3),
                                row.value("STAV").as<Decimal>().toString(3),
                                row.value("CNPRIJEM").as<Decimal>().toString(2),
                                row.value("CNVYDEJ").as<Decimal>().toString(2),
                                row.value("CNSTAV").as<Decimal>().toString(2)}
                        .join(u' ');
        EXPECT_TRUE(registry().call("STAV_KE_DNI", {QString("X")}).logical());
        EXPECT_EQ(workAreas::find("DocSkDStav"), nullptr);
        return rows;
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

TEST_F(StockToDayEdges, TheStockDateComesFromTheFirstCriterionThatExistsElseTheWorkingDate) {
    const QStringList before20March{"A1 Šrouby 10.000 4.000 6.000 1000.00 400.00 600.00",
                                    "A2 Matice 2.000 2.000 0.000 100.00 100.00 0.00"};
    const QStringList after20March{"A1 Šrouby 15.000 4.000 11.000 1600.00 400.00 1200.00",
                                   "A2 Matice 2.000 2.000 0.000 100.00 100.00 0.00"};
    session().gdatum = Date(2026, 3, 15);
    EXPECT_EQ(stockToDay(), before20March) << "no criterion: the working date";
    session().gdatum = Date(2026, 3, 25);
    EXPECT_EQ(stockToDay(), after20March);

    session().gdatum = Date(2026, 3, 15);
    variables::publish({"_STAV_DAT", Value(Date(2026, 3, 25))});
    EXPECT_EQ(stockToDay(), after20March) << "the older criterion's name";
    variables::publish({"_STAVDAT", Value(Date(2026, 3, 10))});
    EXPECT_EQ(stockToDay(), before20March) << "the newer name comes first";
    // A criterion left unticked is there with the empty date: only rows of no deciding date count.
    variables::publish({"_STAVDAT", Value(Date())});
    EXPECT_THAT(stockToDay(), IsEmpty());
}

TEST_F(StockToDayEdges, OnlyALogicalTrueLeavesOutWhatIsNotInStock) {
    session().gdatum = Date(2026, 3, 25);
    variables::publish({"_BEZ_NUL", Value(true)});
    EXPECT_THAT(stockToDay(), ElementsAre("A1 Šrouby 15.000 4.000 11.000 1600.00 400.00 1200.00"));
    variables::publish({"_BEZ_NUL", Value(false)});
    EXPECT_EQ(stockToDay().size(), 2);
    variables::publish({"_BEZ_NUL", Value(QString(".T."))});
    EXPECT_EQ(stockToDay().size(), 2) << "a text is no logical";
}

TEST_F(StockToDayEdges, TheResultHasItsFieldsInOrderAndAnOpenOneIsOnlySelected) {
    session().gdatum = Date(2026, 3, 25);
    Cursor& source = workAreas::add("pohyby", books->unit("SK").open(skrohb::table));
    workAreas::select("pohyby");
    registry().call("STAV_KE_DNI", {QString()});
    QStringList fields;
    for (const FieldDefinition& field : workAreas::get("DocSkDStav").shape()->definition().fields)
        fields << field.name + " " + field.typeText();
    // The sums are as wide as the quantities and values they sum, so that no total overflows its field.
    QMap<QString, QString> typeOf;
    for (const FieldDefinition& field : source.shape()->definition().fields)
        typeOf[field.name] = field.typeText();
    EXPECT_THAT(fields, ElementsAre("LOKACE C 2", "KOD " + typeOf["KOD"], "POPIS C 50",
                                    "PRIJEM " + typeOf["MNOZ"], "VYDEJ " + typeOf["MNOZ"],
                                    "STAV " + typeOf["MNOZ"], "CNPRIJEM " + typeOf["SKCENA"],
                                    "CNVYDEJ " + typeOf["SKCENA"], "CNSTAV " + typeOf["SKCENA"]));

    session().gdatum = Date(2026, 3, 15);
    workAreas::select("pohyby");
    registry().call("STAV_KE_DNI", {QString()});
    EXPECT_EQ(workAreas::selected(), "DOCSKDSTAV");
    Cursor result = workAreas::get("DocSkDStav").clone();
    ASSERT_TRUE(result.top());
    EXPECT_EQ(result.record().value("PRIJEM").as<Decimal>(), 15) << "an open result is not built again";
    registry().call("STAV_KE_DNI", {QString("X")});
    registry().call("STAV_KE_DNI", {QString("X")});
    EXPECT_EQ(workAreas::find("DocSkDStav"), nullptr);
}

/// Orders of A1 whose item levels and deliveries are set as a reservation and a delivery would leave
/// them. Ordered 5: 3 reserved and 2 delivered leave 0 to go, listed; 4 reserved and 2 delivered would
/// deliver more than ordered, not listed; an order with no items is listed by none.
TEST_F(StockToDayEdges, AnOrderIsListedOnlyWhileItsLevelsStayWithinWhatWasOrdered) {
    const auto order = [&](Decimal reserved, Decimal delivered) {
        const DocumentNumber number = books->write("OP", {{"A1", 5, 200}});
        Cursor items = books->unit("OP").open(skpzhb::table);
        for (items.top(); !items.atEnd(); items.next())
            if (items[skpzhb::cislopz].startsWith(number.text()))
                items.update({{skpzhb::mnobje, 0},
                              {skpzhb::mnreze, reserved},
                              {skpzhb::mnblok, 0},
                              {skpzhb::mnpovo, 0},
                              {skpzhb::dodano, delivered},
                              {skpzhb::mnozuc, 0}});
        return number;
    };
    const DocumentNumber within = order(3, 2);
    const DocumentNumber beyond = order(4, 2);
    Head none;
    const DocumentNumber empty = books->write("OP", {}, none);

    const auto listed = [&](const QString& generator, const QString& result) {
        Cursor& orders = workAreas::add("orders", openHeaders(books->unit("OP")));
        orders.setFilter(Formula(QString("DOKLAD >= \"%1\"").arg(within.text())));
        workAreas::select("orders");
        registry().call(generator);
        QStringList numbers;
        for (const Record& row : workAreas::get(result).clone().all())
            numbers << row[sypohb::doklad].text();
        workAreas::close("orders");
        return numbers;
    };
    EXPECT_THAT(listed("GENOBJDOD", "DocObjDod"), ElementsAre(within.text()));
    EXPECT_THAT(listed("GENOBJSPL", "DocObjSpl"), ElementsAre(within.text(), beyond.text()));
    EXPECT_THAT(listed("GENOBJFAK", "DocObjFak"), ElementsAre(within.text(), beyond.text()));
    for (const char* remover : {"RMOBJDOD", "RMOBJSPL", "RMOBJFAK"})
        registry().call(remover);
}

/// A movement of a production document (its module's code begins with "V") counts by its own date, even
/// where its document's tax date lies after the stock date; the same movement of a purchase does not. A1
/// gets 3 in at 100 on 6 March on each, both documents dated for tax on 20 March; to 15 March only the
/// production's counts: 10 + 3 = 13 in, 13 - 4 = 9 held, 1 000 + 300 = 1 300 received, 900 held.
TEST_F(StockToDayEdges, AProductionsMovementCountsByItsOwnDate) {
    const Unit stock = books->unit("SK");
    Cursor movements = stock.open(skrohb::table);
    QString location;
    for (const Record& row : stock.open(skrohb::table).all())
        if (row[skrohb::kod].trimmed() == "A1")
            location = row[skrohb::lokace];
    ASSERT_FALSE(location.isEmpty());
    Cursor headers = openHeaders(stock);
    const auto movement = [&](const QString& module, int serial) {
        const DocumentNumber number(module, stock.number(), serial);
        headers.insert({{sypohb::phdat, Date(2026, 3, 20)}, {sypohb::vystdat, Date(2026, 3, 6)}},
                       WriteContext(stock));
        headers.update({{sypohb::doklad, number}}, WriteContext(stock));
        ASSERT_EQ(headers[sypohb::doklad], number);
        movements.insert({{skrohb::cisloro, module + QString::number(serial)},
                          {skrohb::lokace, location},
                          {skrohb::kod, "A1"},
                          {skrohb::datum, Date(2026, 3, 6)},
                          {skrohb::skstr, true},
                          {skrohb::mnoz, 3},
                          {skrohb::skcena, 300},
                          {skrohb::cislouc, number.padded() + "001"}});
    };
    movement("VY", 901);
    movement("FP", 901);
    session().gdatum = Date(2026, 3, 15);
    EXPECT_THAT(stockToDay(), ElementsAre("A1 Šrouby 13.000 4.000 9.000 1300.00 400.00 900.00",
                                          "A2 Matice 2.000 2.000 0.000 100.00 100.00 0.00"));
    session().gdatum = Date(2026, 3, 25);
    EXPECT_THAT(stockToDay(), ElementsAre("A1 Šrouby 21.000 4.000 17.000 2200.00 400.00 1800.00",
                                          "A2 Matice 2.000 2.000 0.000 100.00 100.00 0.00"));
}

} // namespace
} // namespace tavelorn

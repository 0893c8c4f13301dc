// The recapitulation of an invoice's VAT as a layout calls it: as a print-when formula over the printed rows,
// inside a field with the invoice's number, and released at the end.

#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/ucdphk.h"
#include "output/module.h"
#include "output/printfunctions/vat_recapitulation.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/structure.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// The books with the functions that layouts call.
class VatRecapitulationCalls : public BooksTest {
protected:
    VatRecapitulationCalls() { registerOutput(registry()); }
};

// By hand: 2 × 100 of A1 and 300 of A2 at the basic rate, 50 of KAVA at 12 %: T21 500 + 105, T12 50 + 6.
TEST_F(VatRecapitulationCalls, APrintWhenCallFillsTheArrayOfThePrintedInvoiceAndTheEndReleasesIt) {
    books.addItem("KAVA", {{skcisl::dphprod, "T12"}});
    const DocumentNumber sold = books.write("FV", {{"A1", 2, 100}, {"KAVA", 1, 50}, {"A2", 1, 300}});
    const UnitScope unit(books.unitOf(sold));
    Cursor printed = makeScratchTable({FieldDefinition::parse("DOKLAD", "C 12")});
    printed.insert(printed.newRecord().setValue("doklad", sold.text()));
    workAreas::add("tisteny", std::move(printed));
    workAreas::select("tisteny");
    workAreas::get("tisteny").top();

    const auto cell = [](int row, int column) {
        return variables::find("dphrekap")->array().at(row, column);
    };
    EXPECT_EQ(Formula("DPHREKAPSTR()").evaluate(), Value(true));
    EXPECT_EQ(variables::find("dphrekap")->array().rows(), 6);
    EXPECT_EQ(cell(1, 1).text(), "T21");
    EXPECT_EQ(cell(1, 6), Value(605_d));
    EXPECT_EQ(cell(2, 1).text(), "T12");
    EXPECT_EQ(cell(2, 9), Value(56_d));
    EXPECT_EQ(cell(3, 1).text(), "");
    EXPECT_EQ(cell(3, 4), Value(0));

    // Inside a field: the number given, nothing printed; a number that has no items leaves six empty rows.
    const Scope lent{{"cislo", sold.text()}, {"jine", QString("FV0199999999")}};
    EXPECT_EQ(Formula("DPHREKAPSTR(m.cislo)").evaluate(), Value(""));
    EXPECT_EQ(cell(2, 5), Value(6_d));
    EXPECT_EQ(Formula("DPHREKAPSTR(m.jine)").evaluate(), Value(""));
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(cell(row, 1).text(), "") << row;
        EXPECT_EQ(cell(row, 6), Value(0)) << row;
    }
    EXPECT_EQ(workAreas::selected().toUpper(), "TISTENY") << "the printed table stays selected";

    Formula("DPHREKAPEND()").evaluate();
    EXPECT_FALSE(variables::find("dphrekap").has_value());
    workAreas::close("tisteny");
}

// By hand: 100 of A1 at 21 % and 50 of KAVA at 12 % (VAT 6); another user then removes the code T12 from the
// VAT codes. The item still enters, as its code with rate 0, no description and a base of 0, carrying its own
// VAT 6 in both currencies.
TEST_F(VatRecapitulationCalls, AnItemWhoseCodeWasRemovedMeanwhileEntersWithItsOwnVat) {
    books.addItem("KAVA", {{skcisl::dphprod, "T12"}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}, {"KAVA", 1, 50}});
    Cursor codes = books.unit("UC").open(ucdphk::table);
    for (bool more = codes.top(); more; more = codes.next()) {
        if (codes.record()[ucdphk::dphkod] == u"T12") {
            codes.remove();
            break;
        }
    }
    const Array table = DPHREKAP(books.unitOf(sold), sold);
    codes.recall(); // the books are checked with their codes after the test
    EXPECT_EQ(table.at(1, 1).text(), "T21");
    EXPECT_EQ(table.at(2, 1).text(), "T12");
    EXPECT_EQ(table.at(2, 2), Value(0));
    EXPECT_EQ(table.at(2, 3).text(), "");
    EXPECT_EQ(table.at(2, 4), Value(0));
    EXPECT_EQ(table.at(2, 5), Value(6_d));
    EXPECT_EQ(table.at(2, 6), Value(6_d));
    EXPECT_EQ(table.at(2, 7), Value(0));
    EXPECT_EQ(table.at(2, 9), Value(6_d));
}

// A composite code enters as its components. By hand: the code Z60 is 60 % at 21 % (component T21) and 40 %
// at 0 (component T00); 100 of an item of that code gives T21 with base 60, VAT 12.60 and 72.60, then T00
// with base 40, VAT 0 and 40, in both currencies.
TEST_F(VatRecapitulationCalls, ACompositeCodeEntersAsItsComponents) {
    Cursor codes = books.unit("UC").open(ucdphk::table);
    std::optional<Record> basic;
    for (bool more = codes.top(); more; more = codes.next())
        if (codes.record()[ucdphk::dphkod] == u"T21" && !basic)
            basic = codes.record();
    ASSERT_TRUE(basic);
    for (const auto& [component, share, rate] : {std::tuple("T21", 60, 21), {"T00", 40, 0}}) {
        Record row = *basic;
        row.set({{ucdphk::dphkod, "Z60"},
                 {ucdphk::popis, "Složená sazba"},
                 {ucdphk::cdphkod, component},
                 {ucdphk::cproc, share},
                 {ucdphk::proc, rate}});
        codes.insert(row);
    }
    books.addItem("SLOZ", {{skcisl::dphprod, "Z60"}});
    const DocumentNumber sold = books.write("FV", {{"SLOZ", 1, 100}});
    const Array table = DPHREKAP(books.unitOf(sold), sold);
    EXPECT_EQ(table.at(1, 1).text(), "T21");
    EXPECT_EQ(table.at(1, 4), Value(60));
    EXPECT_EQ(table.at(1, 5), Value(12.60_d));
    EXPECT_EQ(table.at(1, 6), Value(72.60_d));
    EXPECT_EQ(table.at(1, 9), Value(72.60_d));
    EXPECT_EQ(table.at(2, 1).text(), "T00");
    EXPECT_EQ(table.at(2, 4), Value(40));
    EXPECT_EQ(table.at(2, 5), Value(0));
    EXPECT_EQ(table.at(2, 6), Value(40));
    EXPECT_EQ(table.at(3, 1).text(), "");
}

// Of seven codes, each on an item of its own, the first six fill the six rows that a layout reads, in the
// order of the items.
TEST_F(VatRecapitulationCalls, OfMoreThanSixCodesTheFirstSixFillTheRowsInTheirOrder) {
    Cursor codes = books.unit("UC").open(ucdphk::table);
    std::optional<Record> basic;
    for (bool more = codes.top(); more; more = codes.next())
        if (codes.record()[ucdphk::dphkod] == u"T21" && !basic)
            basic = codes.record();
    ASSERT_TRUE(basic);
    std::vector<Line> lines;
    for (int n = 1; n <= 7; ++n) {
        const QString code = QString("V0%1").arg(n), item = QString("POL%1").arg(n);
        Record row = *basic;
        row.set({{ucdphk::dphkod, code}, {ucdphk::cdphkod, ""}});
        codes.insert(row);
        books.addItem(item, {{skcisl::dphprod, code}});
        lines.push_back({item, 1, Decimal(10 * n)});
    }
    const DocumentNumber sold = books.write("FV", lines);
    const Array table = DPHREKAP(books.unitOf(sold), sold);
    ASSERT_GE(table.rows(), 6);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(table.at(n, 1).text(), QString("V0%1").arg(n)) << n;
        EXPECT_EQ(table.at(n, 4), Value(10 * n)) << n;
    }
}

} // namespace
} // namespace tavelorn

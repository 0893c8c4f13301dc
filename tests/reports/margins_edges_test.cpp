#include "stock_lines.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "reports/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Issued invoices of the item A1 (purchase price 30) with their stock lines and stock movements written
/// as the saves leave them: each line two pieces of a net amount, each movement a posted stock value.
class MarginsEdges : public StockLinesFixture {
protected:
    void item(const DocumentNumber& document, int line, const QString& kod, int net) {
        stockLine(document, line, kod, "SK", false, net);
    }

    QStringList margins(const QString& formula, const QString& filter = {}) {
        workAreas::close("zdroj");
        workAreas::add("zdroj", firm.unit("FV").open(sypohb::table, "doklad"))
            .setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("zdroj");
        Formula(formula).evaluate();
        EXPECT_EQ(workAreas::selected(), "DOCMARZE");
        QStringList all;
        for (const Record& row : workAreas::get("DocMarze").clone().all()) {
            QStringList values;
            for (const QString field : {"DOKLAD", "PRKOD", "MDCASTKA", "DALCASTKA", "NEVYROV"})
                values << row.value(field).toDisplay().trimmed();
            all << values.join(u' ');
        }
        registry().call("RMMARZI");
        return all;
    }
};

/// Lines without a movement, a movement without lines, and movements that net to nothing: none of them is
/// listed while the cost must be above 0. Kept whatever the cost, only the document with both lines and
/// movements is listed, with its cost of 0.
TEST_F(MarginsEdges, ADocumentNeedsLinesAndMovementsAndACostAboveZero) {
    const DocumentNumber unmoved = document(1);
    item(unmoved, 1, "A1", 100);
    const DocumentNumber bare = document(2);
    movement(bare, false, 40);
    const DocumentNumber even = document(3);
    item(even, 1, "A1", 100);
    movement(even, false, 30);
    movement(even, true, 30);
    const QString e = even.text().trimmed();

    EXPECT_THAT(margins("GENMARZI()"), IsEmpty());
    EXPECT_THAT(margins("GENMARZI(.T.)"), ElementsAre(e + "  100 0 60"));
    // Only the movements on the header's side count here: 30.
    EXPECT_THAT(margins("GENPRMARZI()"), ElementsAre(e + "  100 30 0"));
}

/// The row is the header copied whole: its partner stays, and the one generator that computes no purchase
/// value leaves the header's own (7). An item missing from the code list has no purchase price. The filter
/// of the report chooses the headers.
TEST_F(MarginsEdges, TheRowIsTheHeaderWithTheFiguresSetAndTheFilterChoosesTheHeaders) {
    const DocumentNumber sold = document(1, "ALFA", 7);
    item(sold, 1, "A1", 100);
    item(sold, 2, "ZZ", 50);
    movement(sold, false, 80);
    const DocumentNumber other = document(2, "BETA");
    item(other, 1, "A1", 10);
    movement(other, false, 5);
    const QString s = sold.text().trimmed();

    EXPECT_THAT(margins("GENMARZI()"),
                ElementsAre(s + " ALFA 150 80 60", other.text().trimmed() + " BETA 10 5 60"));
    EXPECT_THAT(margins("GENPRMARZI()", "PRKOD = \"ALFA\""), ElementsAre(s + " ALFA 150 80 7"));
}

} // namespace
} // namespace tavelorn

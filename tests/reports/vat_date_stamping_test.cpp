// The base condition of the VAT reports and the VAT dates that it stamps on older journal lines, called as
// the report generator evaluates it, over lines written straight into the store; each date worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class VatDateStamping : public testing::Test {
protected:
    VatDateStamping() {
        firm.unit("UC").open(uctype::table).insert({{uctype::ucetno, "3431"}, {uctype::evid, "PH"}});
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    void line(const DocumentNumber& document, const QString& account, int amount, Date stamped = {},
              bool cancelled = false) const {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "A"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2011, 3, 5)},
                     {uckohb::castka, amount},
                     {uckohb::odkazn, 100},
                     {uckohb::odkazd, stamped},
                     {uckohb::zruseno, cancelled}},
                    WriteContext(journal()));
    }

    static QStringList dates() {
        QStringList all;
        for (const Record& row : journal().open(uckohb::table).all()) {
            const Date day = row[uckohb::odkazd];
            all << (day.isEmpty() ? QString("-") : czech::date(day));
        }
        return all;
    }

    const TestFirm firm{{registerRules, registerReports}};
};

TEST_F(VatDateStamping, AReceivedInvoiceIsDatedByItsIssueAndEveryOtherLineByItsPosting) {
    const Unit purchases = firm.unit("FP");
    const DocumentNumber received =
        openHeaders(purchases).insert({{sypohb::mena, "Kč"}, {sypohb::vystdat, Date(2011, 2, 28)}},
                                      WriteContext(purchases))[sypohb::doklad];
    ASSERT_TRUE(received.text().startsWith("FP"));
    line(received, "343", 21);                                // the invoice's issue date, 28.2.
    line(DocumentNumber("FP", "01", 999), "343", 21);         // no header: its posting date
    line(DocumentNumber("FV", "01", 1), "3431", 21);          // the second VAT account, its posting date
    line(DocumentNumber("FV", "01", 2), "343", 21, {}, true); // cancelled: no VAT line
    line(DocumentNumber("FV", "01", 3), "343", 21, Date(2011, 1, 1)); // stamped already: kept

    workAreas::add("zdroj", journal().open(uckohb::table));
    workAreas::select("zdroj");
    session().gdatum = Date(2011, 4, 1);
    const QString condition = registry().call("KLICDPH").text();
    EXPECT_EQ(workAreas::selected(), "ZDROJ") << "the caller's table is selected again";
    // The accounts in the order of the chart: 343 of the chart itself, 3431 added after it.
    EXPECT_EQ(condition,
              "!ZRUSENO.AND.!(CASTKA=0.AND.ODKAZN=0).AND.INLIST(UCETNO,\"343       \",\"3431      \")");
    const QString posted = czech::date(Date(2011, 3, 5));
    EXPECT_THAT(dates(), ElementsAre(czech::date(Date(2011, 2, 28)), posted, posted, "-",
                                     czech::date(Date(2011, 1, 1))));

    // Without any VAT account the condition has no clause of accounts.
    Cursor accounts = firm.unit("UC").open(uctype::table);
    for (bool more = accounts.top(); more; more = accounts.next())
        if (accounts[uctype::evid] == "PH")
            accounts.update({{uctype::evid, ""}});
    EXPECT_EQ(registry().call("KLICDPH").text(), "!ZRUSENO.AND.!(CASTKA=0.AND.ODKAZN=0)");
}

TEST_F(VatDateStamping, TheVatResultIsSelectedOnlyWhenItIsOpen) {
    workAreas::add("zdroj", journal().open(uckohb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(registry().call("SETDPHTOT").text(), "");
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    workAreas::add("DocUcDPH", journal().open(uckohb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(registry().call("SETDPHTOT").text(), "");
    EXPECT_EQ(workAreas::selected(), "DOCUCDPH");
    workAreas::close("DocUcDPH");
}

} // namespace
} // namespace tavelorn

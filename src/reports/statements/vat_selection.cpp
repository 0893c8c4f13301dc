/*
 * Gives report formulas a filter for VAT lines and two ways to switch the selected work area.
 * KLICDPH builds the filter from the chart's VAT accounts and, once the working date reaches
 * taxDateLaw, uses the same filter to find ledger lines without a VAT date and write one into
 * them. The other two routines change just the selection and return an empty text.
 */
#include "reports/statements/vat_selection.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/write_context.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "output/manager/print_manager.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

#include <map>

namespace tavelorn {
namespace {

/// From this day on VAT lines are selected by their VAT date rather than their posting date.
const Date taxDateLaw(2011, 4, 1);
// The number of lines written in one transaction: 1200 undated lines take three, of 500, 500 and
// 200.
constexpr int datedAtOnce = 500;

/// The VAT accounts in the stored order of the chart.
QStringList vatAccounts() {
    QStringList accounts;
    for (const Record& account : openTable(uctype::table).all())
        if (account[uctype::evid] == u"PH")
            accounts << account.padded(uctype::ucetno);
    return accounts;
}

// Accounts 343100 and 343200 add .AND.INLIST(UCETNO,"343100","343200"). Without accounts the test
// is left out, and lines of any account can match.
QString vatCondition(const QStringList& accounts) {
    QString condition = "!ZRUSENO.AND.!(CASTKA=0.AND.ODKAZN=0)";
    if (accounts.isEmpty())
        return condition;
    QStringList quoted;
    for (const QString& account : accounts)
        quoted << '"' + account + '"';
    return condition + ".AND.INLIST(UCETNO," + quoted.join(u',') + ")";
}

/// Lines of an open item keep an empty VAT date: their document dates them.
void stampTaxDates(const QString& condition) {
    const Unit books(session().firm(), {.accounting = session().gucakt});
    Cursor lines = books.open(uckohb::table);
    lines.setFilter(Formula(condition));
    UnitsOfDocuments units;
    // Collected first and written through a second cursor, so the filtered scan does not run over
    // rows that are being changed.
    std::vector<std::pair<RecordNumber, Date>> undated;
    for (const Record& line : lines.all())
        if (line[uckohb::odkazd].isEmpty() && line[uckohb::saldo].isEmpty())
            undated.emplace_back(lines.recordNumber(), taxDateOf(books, line, units));
    Cursor byNumber = books.open(uckohb::table);
    for (std::size_t first = 0; first < undated.size(); first += datedAtOnce) {
        GuardedTransaction transaction(books.firm(), OnDisk::Later);
        // The date is tested again at writing, so a line that got one since the scan keeps it.
        for (std::size_t at = first; at < std::min(undated.size(), first + datedAtOnce); ++at)
            if (byNumber.goTo(undated[at].first) && byNumber[uckohb::odkazd].isEmpty())
                byNumber.update({{uckohb::odkazd, undated[at].second}}, WriteContext(books));
        transaction.commit();
    }
}

QString KLICDPH() {
    const QString condition = vatCondition(vatAccounts());
    // The working date decides here, not the dates of the lines.
    if (session().gdatum >= taxDateLaw)
        stampTaxDates(condition);
    return condition;
}

QString SETDPHTOT() {
    if (workAreas::find("DocUcDPH"))
        workAreas::select("DocUcDPH");
    return {};
}

/// Without a print manager under the name the selection stays as it is.
QString SETTISKALI() {
    if (const auto manager = Window::named<tisk8>("pTisk"); manager && workAreas::find(manager->dataAlias()))
        workAreas::select(manager->dataAlias());
    return {};
}

} // namespace

void registerVatSelection(Registry& names) {
    names.routine("KLICDPH", &KLICDPH);
    names.routine("SETDPHTOT", &SETDPHTOT);
    names.routine("SETTISKALI", &SETTISKALI);
}

} // namespace tavelorn

// The route reports read a year of statements in a time that grows with the machines and no faster: each
// report over 300 machines of 50 visits of 10 items takes no more per row than 1.3 times what it takes over 30.

#include "codelists/module.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/sypohb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "output/module.h"
#include "platform/formula/formula.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "service/devices/device_tables.h"
#include "service/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "vending/module.h"
#include "vending/reports/route_reports.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int manyMachines = 300;
constexpr int fewMachines = manyMachines / 10;
constexpr int visits = 50;
constexpr int itemsPerVisit = 10;

WriteContext asStored() {
    WriteContext copy;
    copy.servisni_stav = copy.replica = true;
    return copy;
}

QString item(int k) {
    return QString("SUR%1").arg(k);
}

/// A firm with a year of weekly statements of its machines, written straight into the store: each visit reads
/// the counter and fills a cup, seven ingredients and two kinds of other goods. Each machine has a price sheet
/// and three drinks whose recipes hold the ingredients.
class RouteYear {
public:
    explicit RouteYear(int machines) : books_(firm_.database()) {
        Database& firm = firm_.database();
        const Unit stock(firm, "SK", "01");
        Cursor commodities = stock.open(skkomo::table);
        Cursor recipes = stock.open(skvkus::table);
        for (int k = 0; k < itemsPerVisit; ++k) {
            const QString group = k == 0 ? "K" : k < 8 ? "Z" : "J";
            const QString commodity = QString("KOM%1").arg(k);
            commodities.insert({{skkomo::komodita, commodity},
                                {skkomo::skupina, group},
                                {skkomo::refmn, group == u"Z" ? Decimal::fromScaled(1, 2) : Decimal(1)}});
            books_.addItem(item(k), {{skcisl::komodita, commodity}});
            if (group == u"Z")
                recipes.insert({{skvkus::kod, QString("NAPOJ%1").arg(k % 3)}, {skvkus::kompkod, item(k)}, {skvkus::mnoz, 8}});
        }
        Cursor register_ = Unit(firm, "SZ", "01").open(szcisl::table);
        Cursor sheets = openPriceLists(firm, 20);
        const Unit statements(firm, "ID", "02");
        Cursor headers = statements.open(sypohb::table);
        Cursor items = stock.open(skuchb::table);
        Transaction filling(firm, {.durable = false});
        int serial = 0;
        for (int machine = 0; machine < machines; ++machine) {
            const QString number = QString("NA-%1").arg(machine, 4, 10, QChar(u'0'));
            register_.insert({{szcisl::vcislo, number},
                              {szcisl::popis, "Nápojový automat"},
                              {szcisl::prno, "01"},
                              {szcisl::prkod, "ALFA"},
                              {szcisl::ckat, "T1"},
                              {szcisl::komp1, "NAPOJ0"},
                              {szcisl::komp2, "NAPOJ1"},
                              {szcisl::komp3, "NAPOJ2"}});
            sheets.insert({{szceny::vcislo, number}, {szceny::datum, Date(2026, 1, 1)}, {szceny::cenazet, 5},
                           Change::named("KOMP1", "KOM1+KOM2+KOM3"), Change::named("CENA1", 12)});
            for (int visit = 0; visit < visits; ++visit, ++serial) {
                const DocumentNumber doklad("ID", "02", 1 + serial);
                headers.insert({{sypohb::doklad, doklad},
                                {sypohb::cislodokl, 20260000 + serial},
                                {sypohb::vcislo, number},
                                {sypohb::prno, "01"},
                                {sypohb::prkod, "ALFA"},
                                {sypohb::phdat, Date(2026, 1, 5) + 7 * visit},
                                {sypohb::vystdat, Date(2026, 1, 5) + 7 * visit},
                                {sypohb::vypno, 1000 + 120 * visit},
                                {sypohb::lident, 2},
                                {sypohb::porident, 3},
                                {sypohb::fdevcastka, 1500}},
                               asStored());
                for (int k = 0; k < itemsPerVisit; ++k)
                    items.insert({{skuchb::cislouc, doklad.text() + QString::number(k + 1).rightJustified(8, u'0')},
                                  {skuchb::typ, "SK"},
                                  {skuchb::kod, item(k)},
                                  {skuchb::mnoz, k == 0 ? Decimal(120) : Decimal::fromScaled(5, 1)},
                                  {skuchb::lokace, "TR"}},
                                 asStored());
            }
        }
        filling.commit();
        workAreas::add("vykazy", openHeaders(statements));
    }

    /// Seconds per machine of one report's run over the year, the fastest of a few (more of the smaller
    /// year, which is quickly run); the source filtered as the report generator filters it.
    double perMachine(const QString& generator, const QString& remover, int machines) {
        Cursor& source = workAreas::get("vykazy");
        const auto run = [&] {
            source.setFilter(Formula("LEFT(DOKLAD, 4) == \"ID02\" .AND. BETWEEN(PHDAT, {1.1.2026}, {31.12.2026})"));
            workAreas::select("vykazy");
            Formula(generator).evaluate();
            Formula(remover).evaluate();
        };
        return fastest(run, machines < manyMachines ? 9 : 3) / machines;
    }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService, registerStock,
                    registerOutput, registerVending}};
    Bookkeeper books_;
};

void routeReports() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const std::pair<const char*, const char*> reports[]{
        {"GENDOCDOLVINA()", "DELDOCDOLVINA()"},     {"VRATAUTOINF(\"\")", "DELAUTOINF()"},
        {"GENNOVYDENIPRUMER()", "DELNOVYDENIPRUMER()"}, {"GENSPOTREBU()", "DELSPOTREBU()"},
        {"GENIMPSPOTR()", "DELIMPSPOTR()"},
    };
    std::vector<double> few, many;
    {
        RouteYear year(fewMachines);
        for (const auto& [generator, remover] : reports)
            few.push_back(year.perMachine(generator, remover, fewMachines));
    }
    {
        RouteYear year(manyMachines);
        for (const auto& [generator, remover] : reports)
            many.push_back(year.perMachine(generator, remover, manyMachines));
    }
    for (std::size_t k = 0; k < std::size(reports); ++k) {
        const QString name = QString(reports[k].first).section(u'(', 0, 0).toLower();
        std::cout << name.toStdString() << ": " << 1000 * many[k] << " ms a machine of " << manyMachines << ", "
                  << 1000 * few[k] << " ms of " << fewMachines << "\n";
        report("route_report_" + name.toStdString() + "_machine_of_300_against_one_of_30", many[k] / few[k], 1.3);
    }
}

const bool registered = addRun("route_reports", &routeReports);

} // namespace
} // namespace tavelorn::bench

// The route reports read a year of statements in a time that grows with the machines and no faster: each
// report over 300 machines of 50 visits of 10 items takes no more per row than 1.3 times what it takes
// over 30. The two years stand in one firm, in units of their own, and their runs are timed in turns.

#include "vending/reports/route_reports.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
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
#include "support/plants.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "vending/module.h"

#include <algorithm>
#include <iostream>
#include <optional>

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

/// A year's units: the stock unit whose set holds the statements' items, commodities and recipes, and the
/// unit of the statements, with the prefix of the machines' numbers and the work area of its statements.
struct Year {
    Unit stock;
    Unit statements;
    int machines;
    QString prefix;
    QString source;
};

/// A firm with two years of weekly statements of its machines, written straight into the store: each visit
/// reads the counter and fills a cup, seven ingredients and two kinds of other goods. Each machine has a
/// price sheet and three drinks whose recipes hold the ingredients. The larger year stands in the units 01
/// and ID 02, the smaller one in units 03 with a document and a stock set of their own; the two share the
/// firm's item list and its machine register, where each machine is looked up by its number.
class RouteYears {
public:
    RouteYears() : books_(firm_.database()) {
        Database& firm = firm_.database();
        for (int k = 0; k < itemsPerVisit; ++k)
            books_.addItem(item(k), {{skcisl::komodita, commodity(k)}});
        many_.emplace(Year{Unit(firm, "SK", "01"), Unit(firm, "ID", "02"), manyMachines, "NA", "vykazy"});
        fill(*many_);
        const Unit statements = plantBeside(many_->statements, "03",
                                            {TableHome::Documents, TableHome::Partners, TableHome::Stock});
        Record stock = many_->stock.row();
        firm.open(syjedn::table.inSet("00"))
            .insert(stock.set({{syjedn::jednno, "03"}, {syjedn::skno, "03"}, {syjedn::dono, "03"}}),
                    asStored());
        firm_.set("CISLJEDN", "01", {.module = "SK", .list = "CISL", .unit = "03"});
        Cursor partners = statements.open(obprtn::table);
        for (const Record& partner : many_->statements.open(obprtn::table).all())
            partners.insert(partner, asStored());
        few_.emplace(Year{Unit(firm, "SK", "03"), statements, fewMachines, "NB", "vykazy03"});
        if (few_->statements.tableName(sypohb::table) == many_->statements.tableName(sypohb::table) ||
            few_->stock.tableName(skuchb::table) == many_->stock.tableName(skuchb::table))
            throw Error("The smaller year has the larger year's tables.");
        fill(*few_);
    }

    const Year& many() const { return *many_; }
    const Year& few() const { return *few_; }

    /// One report's run over the year, from its source filtered as the report generator filters it, with the
    /// year's stock unit current.
    static Work run(const Year& year, const QString& generator, const QString& remover) {
        return [&year, generator, remover] {
            makeCurrent(year.stock);
            Cursor& source = workAreas::get(year.source);
            source.setFilter(
                Formula(QString("LEFT(DOKLAD, 4) == \"%1\" .AND. BETWEEN(PHDAT, {1.1.2026}, {31.12.2026})")
                            .arg(year.statements.module() + year.statements.number())));
            workAreas::select(year.source);
            Formula(generator).evaluate();
            Formula(remover).evaluate();
        };
    }

private:
    static QString commodity(int k) { return QString("KOM%1").arg(k); }

    void fill(const Year& year) {
        Database& firm = firm_.database();
        Cursor commodities = year.stock.open(skkomo::table);
        Cursor recipes = year.stock.open(skvkus::table);
        for (int k = 0; k < itemsPerVisit; ++k) {
            const QString group = k == 0 ? "K" : k < 8 ? "Z" : "J";
            commodities.insert({{skkomo::komodita, commodity(k)},
                                {skkomo::skupina, group},
                                {skkomo::refmn, group == u"Z" ? Decimal::fromScaled(1, 2) : Decimal(1)}});
            if (group == u"Z")
                recipes.insert({{skvkus::kod, QString("NAPOJ%1").arg(k % 3)},
                                {skvkus::kompkod, item(k)},
                                {skvkus::mnoz, 8}});
        }
        Cursor register_ = Unit(firm, "SZ", "01").open(szcisl::table);
        Cursor sheets = openPriceLists(firm, 20);
        Cursor headers = year.statements.open(sypohb::table);
        Cursor items = year.stock.open(skuchb::table);
        Transaction filling(firm, {.durable = false});
        int serial = 0;
        for (int machine = 0; machine < year.machines; ++machine) {
            const QString number = QString("%1-%2").arg(year.prefix).arg(machine, 4, 10, QChar(u'0'));
            register_.insert({{szcisl::vcislo, number},
                              {szcisl::popis, "Nápojový automat"},
                              {szcisl::prno, "01"},
                              {szcisl::prkod, "ALFA"},
                              {szcisl::ckat, "T1"},
                              {szcisl::komp1, "NAPOJ0"},
                              {szcisl::komp2, "NAPOJ1"},
                              {szcisl::komp3, "NAPOJ2"}});
            sheets.insert({{szceny::vcislo, number},
                           {szceny::datum, Date(2026, 1, 1)},
                           {szceny::cenazet, 5},
                           Change::named("KOMP1", "KOM1+KOM2+KOM3"),
                           Change::named("CENA1", 12)});
            for (int visit = 0; visit < visits; ++visit, ++serial) {
                const DocumentNumber doklad(year.statements.module(), year.statements.number(), 1 + serial);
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
                    items.insert(
                        {{skuchb::cislouc, doklad.text() + QString::number(k + 1).rightJustified(8, u'0')},
                         {skuchb::typ, "SK"},
                         {skuchb::kod, item(k)},
                         {skuchb::mnoz, k == 0 ? Decimal(120) : Decimal::fromScaled(5, 1)},
                         {skuchb::lokace, "TR"}},
                        asStored());
            }
        }
        filling.commit();
        workAreas::add(year.source, openHeaders(year.statements));
    }

    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                    registerStock, registerOutput, registerVending}};
    Bookkeeper books_;
    std::optional<Year> many_, few_;
};

void routeReports() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const std::pair<const char*, const char*> reports[]{
        {"GENDOCDOLVINA()", "DELDOCDOLVINA()"},
        {"VRATAUTOINF(\"\")", "DELAUTOINF()"},
        {"GENNOVYDENIPRUMER()", "DELNOVYDENIPRUMER()"},
        {"GENSPOTREBU()", "DELSPOTREBU()"},
        {"GENIMPSPOTR()", "DELIMPSPOTR()"},
    };
    const RouteYears years;
    for (const auto& [generator, remover] : reports) {
        const QString name = QString(generator).section(u'(', 0, 0).toLower();
        const Work many = RouteYears::run(years.many(), generator, remover);
        const Work few = RouteYears::run(years.few(), generator, remover);
        // As many rounds as fit in some twenty seconds, from 3 for the reports that take seconds a year
        // to 15.
        const double once = seconds(many, 1) + seconds(few, 1);
        const Turns runs = inTurns(many, few, std::clamp(static_cast<int>(20 / (2 * once)), 3, 15));
        std::cout << name.toStdString() << ": " << 1000 * runs.work / manyMachines << " ms a machine of "
                  << manyMachines << ", " << 1000 * runs.yardstick / fewMachines << " ms of " << fewMachines
                  << "\n";
        report("route_report_" + name.toStdString() + "_machine_of_300_against_one_of_30",
               runs.ratio * fewMachines / manyMachines, 1.3);
    }
}

const bool registered = addRun("route_reports", &routeReports);

} // namespace
} // namespace tavelorn::bench

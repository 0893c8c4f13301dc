#include "reports/sales/sales.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/uckodz.h"
#include "handles/uckohb.h"
#include "handles/ucprkd.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/record.h"
#include "reports/books/ledger_source.h"

#include <array>

namespace tavelorn {
namespace {

const QString summaryAlias = "DocUcDopNa";

namespace dopna {
constexpr Field<Decimal> pocporstav{"POCPORSTAV"};
constexpr Field<Decimal> obrmdpor{"OBRMDPOR"};
constexpr Field<Decimal> obrdnpor{"OBRDNPOR"};
constexpr Field<Decimal> pocnakstav{"POCNAKSTAV"};
constexpr Field<Decimal> obrmdnak{"OBRMDNAK"};
constexpr Field<Decimal> obrmdpro{"OBRMDPRO"};
constexpr Field<Decimal> obrdalnak{"OBRDALNAK"};
} // namespace dopna

/// Accounts taken from the code lists are compared whole; the items of a criterion stand for every account
/// that begins with them.
struct AccountList {
    QStringList accounts;
    bool byPrefix = false;

    void add(const QString& account) {
        if (!account.isEmpty() && !accounts.contains(account))
            accounts << account;
    }
    bool holds(const QString& account) const {
        return std::ranges::any_of(accounts, [&](const QString& listed) {
            return byPrefix ? account.startsWith(listed) : account == listed;
        });
    }
    QString text() const { return accounts.join(u','); }
};

/// The items of a criterion variable, or none when it is missing or empty.
QStringList criterionItems(const QString& name) {
    const std::optional<Value> value = variables::find(name);
    if (!value || !value->is(ValueType::Text))
        return {};
    QStringList items;
    for (const QString& item : value->text().split(u','))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

bool matches(const QStringList& items, const QString& code) {
    return items.isEmpty() ||
           std::ranges::any_of(items, [&](const QString& item) { return code.startsWith(item); });
}

AccountList incidentalList(const QString& criterion, const QString& fallback) {
    QStringList items = criterionItems(criterion);
    if (items.isEmpty())
        return {.accounts = {fallback}};
    AccountList list{.byPrefix = true};
    for (const QString& item : items)
        list.add(item);
    return list;
}

struct Lists {
    AccountList stock, acquisition, sold, incidental, heldInStock;
};

Lists accountLists(const Unit& unit) {
    Lists lists{.incidental = incidentalList("_doprnak", "1319"),
                .heldInStock = incidentalList("_skldona", "1329")};
    const QStringList groups = criterionItems("_donakodz");
    const QStringList acquiring = criterionItems("_donakodpn");
    const QStringList selling = criterionItems("_donakodpp");
    Cursor postings = unit.open(ucprkd::table, "kodzp");
    for (const Record& group : unit.open(uckodz::table, "kodz").all()) {
        if (!group[uckodz::zbozi] || group[uckodz::ucetskl].isEmpty() ||
            !matches(groups, group[uckodz::kodz]))
            continue;
        lists.stock.add(group[uckodz::ucetskl]);
        for (const Record& row : postings.startingWith(group[uckodz::kodz])) {
            if (row[ucprkd::kodz] != group[uckodz::kodz])
                continue;
            if (matches(acquiring, row[ucprkd::kodp]))
                lists.acquisition.add(row[ucprkd::ucetcpo]);
            if (matches(selling, row[ucprkd::kodp]))
                lists.sold.add(row[ucprkd::ucetdpr]);
        }
    }
    return lists;
}

struct Dates {
    Date firstOpen; ///< F
    Date start;     ///< S
    Date end;       ///< E
};

/// The journal is closed up to the closing date of the accounting unit that the report reads, wherever the
/// menu that opened it stands.
Date closedUpTo() {
    const std::optional<Unit> accounting = Unit::find(session().firm(), "UC", session().gucakt);
    return (accounting ? accounting->row() : Unit::current().row())[syjedn::uzdat];
}

Dates datesOf(const Cursor& source) {
    const Date today = session().gdatum;
    const Date closed = closedUpTo();
    const FilterPeriod period = periodOfOperator(source.filter().text(), "DATUM", today);
    return {closed.isEmpty() ? Date(today.year(), 1, 1) : closed + 1, period.start, period.end};
}

/// A window of days, both ends included; an empty first day is open below.
struct DayWindow {
    Date from;
    Date to;
    bool holds(Date day) const { return (from.isEmpty() || day >= from) && day <= to; }
};

struct Windows {
    DayWindow opening, turnover, sold, heldBefore;
};

Windows windowsOf(const Dates& d, bool fromStart, bool fromOpenDay) {
    const Date beforeFirst = d.firstOpen - 1;
    const Date beforeStart = d.start - 1;
    if (fromOpenDay)
        return {{{}, beforeFirst}, {d.firstOpen, d.end}, {d.firstOpen, d.end}, {d.firstOpen, beforeStart}};
    if (fromStart)
        return {{{}, beforeStart}, {d.start, d.end}, {d.start, d.end}, {beforeStart, beforeStart}};
    return {{{}, beforeFirst}, {d.firstOpen, d.end}, {d.start, d.end}, {d.firstOpen, beforeStart}};
}

Cursor summaryTable(const Lists& lists) {
    std::vector<FieldDefinition> fields;
    for (const char* name :
         {"POCPORSTAV", "OBRMDPOR", "OBRDNPOR", "POCNAKSTAV", "OBRMDNAK", "OBRMDPRO", "OBRDALNAK"})
        fields.push_back(FieldDefinition::parse(name, "N 15,2"));
    const std::array<std::pair<const char*, const AccountList*>, 5> texts{{{"SKLAD", &lists.stock},
                                                                           {"PORIZENI", &lists.acquisition},
                                                                           {"SKLADDN", &lists.heldInStock},
                                                                           {"DN", &lists.incidental},
                                                                           {"PRODANO", &lists.sold}}};
    for (const auto& [name, list] : texts)
        fields.push_back(FieldDefinition::parse(
            name, "C " + QString::number(std::max<qsizetype>(1, list->text().size()))));
    for (const char* name : {"UZDAT", "MINDAT", "MAXDAT"})
        fields.push_back(FieldDefinition::parse(name, "D"));
    return makeScratchTable(fields);
}

/// Adds a live line of an account of the lists to the columns whose windows hold its day; false for any
/// other line.
bool addLine(Record& total, const Record& line, const Lists& lists, const Windows& w) {
    const QString account = line[uckohb::ucetno];
    const bool held = lists.heldInStock.holds(account), stock = lists.stock.holds(account);
    const bool acquired = lists.acquisition.holds(account), incidental = lists.incidental.holds(account);
    const bool sold = lists.sold.holds(account);
    if (line[uckohb::zruseno] || !(held || stock || acquired || incidental || sold))
        return false;
    const Date day = line[uckohb::datum];
    const Decimal amount = line[uckohb::castka];
    const bool debit = line[uckohb::ucstr];
    const Decimal signedAmount = debit ? amount : -amount;
    // Stock lines only move a purchase between accounts; they buy nothing.
    const bool stockCause = line[uckohb::pricina] == "C" || line[uckohb::pricina] == "K";
    if (stock && w.opening.holds(day))
        total.add(dopna::pocporstav, signedAmount);
    if (acquired && w.turnover.holds(day)) {
        if (debit && !stockCause)
            total.add(dopna::obrmdpor, amount);
        total.add(dopna::obrdnpor, signedAmount);
    }
    if (held && w.opening.holds(day))
        total.add(dopna::pocnakstav, signedAmount);
    if (incidental && debit && w.turnover.holds(day))
        total.add(dopna::obrmdnak, amount);
    if (sold && debit && w.sold.holds(day))
        total.add(dopna::obrmdpro, amount);
    if (held && !debit && w.heldBefore.holds(day))
        total.add(dopna::obrdalnak, amount);
    return true;
}

/// The stock, incidental cost and cost of sales figures from which the share of incidental costs in the
/// goods sold is worked out, from the whole journal whatever the rest of the condition. `invypocet` runs the
/// opening and the turnovers from the report's first day, `inuplatnene` the goods sold from the first open
/// day.
bool GENUCDOPNA(bool invypocet, bool inuplatnene) {
    if (selectBuiltResult(summaryAlias))
        return true;
    Cursor& source = reportSource();
    const Dates dates = datesOf(source);
    const Lists lists = accountLists(Unit::current());
    const Windows w = windowsOf(dates, invypocet, inuplatnene);

    Cursor result = summaryTable(lists);
    Record total = result.newRecord();
    bool anyLine = false;
    Cursor journal = source.openAgain();
    for (const Record& line : journal.all())
        anyLine = addLine(total, line, lists, w) || anyLine;
    if (anyLine) {
        total.setValue("SKLAD", lists.stock.text())
            .setValue("PORIZENI", lists.acquisition.text())
            .setValue("SKLADDN", lists.heldInStock.text())
            .setValue("DN", lists.incidental.text())
            .setValue("PRODANO", lists.sold.text())
            .setValue("UZDAT", dates.firstOpen)
            .setValue("MINDAT", dates.start)
            .setValue("MAXDAT", dates.end);
        result.insert(total);
    }
    publishResult(summaryAlias, std::move(result));
    return true;
}

bool RMUCDOPNA() {
    removeResult(summaryAlias);
    return true;
}

/// The share of incidental costs in the value of stock, applied to the cost of the goods sold.
bool STAUCDOPNA() {
    const Cursor* summary = workAreas::find(summaryAlias);
    if (!summary) {
        Chyba("SYSEST", 19);
        return true;
    }
    Cursor row = summary->clone();
    const bool hasRow = row.top();
    const Decimal stock = hasRow ? row[dopna::pocporstav] + row[dopna::obrmdpor] : Decimal();
    if (stock.isZero()) {
        Chyba("SYSEST", 19);
        return true;
    }
    const Decimal share = (row[dopna::pocnakstav] + row[dopna::obrmdnak]) / stock;
    const Scope lent{{"_celkem", share * row[dopna::obrmdpro]}};
    Chyba("SYSEST", 20);
    return true;
}

} // namespace

void registerIncidentalCosts(Registry& names) {
    names.routine("GENUCDOPNA", &GENUCDOPNA);
    names.routine("RMUCDOPNA", &RMUCDOPNA);
    names.routine("STAUCDOPNA", &STAUCDOPNA);
}

} // namespace tavelorn

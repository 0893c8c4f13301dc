#include "reports/analysis/analysis.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/guarded_transaction.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucfapl.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"
#include "reports/books/ledger_source.h"

#include <map>

namespace tavelorn {
namespace {

const QString dailyAlias = "DocUcFAnl";
const QString movementsAlias = "DocDetUcFAnl";
/// The firm's copy of the latest run's movements.
const QString movementsCopy = "UCDET";

/// A dated movement of money: a planned item, a ledger line or an open item's balance.
struct Movement {
    QString document;
    QString account;
    Date day;
    bool receipt = false;
    Decimal amount;  ///< of lines that meet the item's condition
    Decimal outside; ///< of lines that do not
};

std::vector<FieldDefinition> movementFields() {
    return {FieldDefinition::parse("DOKLAD", "C 12"),   FieldDefinition::parse("UCETNO", "C 10"),
            FieldDefinition::parse("DATUM", "D"),       FieldDefinition::parse("UCSTR", "L"),
            FieldDefinition::parse("CASTKA", "N 12,2"), FieldDefinition::parse("NCASTKA", "N 12,2")};
}

std::vector<FieldDefinition> dailyFields() {
    std::vector<FieldDefinition> fields{FieldDefinition::parse("DATUM", "D")};
    for (const char* name : {"PRIJEM", "VYDEJ", "CPRIJEM", "CVYDEJ", "VPRIJEM", "VVYDEJ"})
        fields.push_back(FieldDefinition::parse(name, "N 14,2"));
    return fields;
}

/// The period of the filter's date clause within the working date's year; without one, from the day the
/// books were last closed to the working date.
std::pair<Date, Date> periodOf(const QString& filter) {
    const Date today = session().gdatum;
    if (upper(filter).contains("DATUM")) {
        const FilterPeriod period = periodOfOperator(filter, "DATUM", Date(today.year(), 12, 31));
        return {period.start, period.end};
    }
    Cursor units = openTable(syjedn::table, "jednno");
    Date closed = units.seek("UC", session().gucakt) ? units[syjedn::uzdat] : Date();
    // Books never closed start the days with the working year.
    if (closed.isEmpty())
        closed = Date(today.year(), 1, 1);
    return {closed, today};
}

/// The thirteen days of a monthly item, from the month before the year to its last month.
std::vector<Date> monthlyDays(int year, int day) {
    std::vector<Date> days;
    for (int month = 1; month <= 13; ++month) {
        if (day == 31)
            days.push_back((month == 13 ? Date(year + 1, 1, 1) : Date(year, month, 1)) - 1);
        else
            days.push_back(month == 13 ? Date(year + 1, 1, day) : Date(year, month, day));
    }
    return days;
}

/// Planned items fall on their days after the working date.
void addPlanned(std::vector<Movement>& movements, const Record& item) {
    const Date today = session().gdatum;
    const int day = item[ucfapl::den];
    const int month = item[ucfapl::mesic];
    if (day == 0)
        return;
    const std::vector<Date> days =
        month != 0 ? std::vector<Date>{Date(today.year(), month, day)} : monthlyDays(today.year(), day);
    for (const Date on : days) {
        if (!on.isEmpty() && on > today)
            movements.push_back({item.padded(ucfapl::kod).left(12).trimmed(),
                                 {},
                                 on,
                                 item[ucfapl::stavstr] == 1,
                                 item[ucfapl::castka],
                                 {}});
    }
}

/// The ledger's lines of the item's account and of its sub-accounts, with the header of each line's open
/// item current in `headers` while `take` runs.
class ItemLines {
public:
    ItemLines() {
        ledger_.setFilter(Formula("!ZRUSENO .AND. PRICINA <> 'X'"));
        // The condition names the two tables by "&" and "@".
        ledgerAlias_.emplace(ledgerName_, ledger_);
        headersAlias_.emplace(headersName_, headers_);
    }

    void walk(const Record& item, const std::function<void(const Record& line, bool meets)>& take) {
        QString condition = item[ucfapl::fapodm].trimmed();
        condition.replace(u'@', headersName_).replace(u'&', ledgerName_);
        const Formula test(condition);
        for (const Record& line : ledger_.startingWith(Prefix{item[ucfapl::ucetno]})) {
            const bool hasHeader = !line[uckohb::saldo].isEmpty() && headers_.seek(line[uckohb::saldo]);
            if (!hasHeader)
                headers_.goToEnd();
            take(line, condition.isEmpty() || ledger_.evaluate(test).logical());
        }
    }
    /// The header of the current line's open item; none at the end.
    const Cursor& headers() const { return headers_; }

private:
    QString ledgerName_ = uniqueName(), headersName_ = uniqueName();
    Cursor ledger_ = openTable(uckohb::table, "saldono");
    Cursor headers_ = openTable(sypohb::table, "doklad");
    std::optional<Alias> ledgerAlias_, headersAlias_;
};

/// The month after the line's, on the item's day; 31 is the last day of the line's own month, and a day that
/// the month lacks its last day.
Date setDay(Date posted, int day) {
    if (day == 31)
        return posted.lastOfMonth();
    const Date month = posted.firstOfMonth().addMonths(1);
    return Date(month.year(), month.month(), std::min(day, month.lastOfMonth().day()));
}

class Movements {
public:
    void addAccountItem(const Record& item) {
        const int day = item[ucfapl::den];
        if (day != 0) {
            lines_.walk(item, [&](const Record& line, bool) {
                all_.push_back({line[uckohb::doklad].text(),
                                line[uckohb::ucetno],
                                setDay(line[uckohb::datum], day),
                                line[uckohb::ucstr],
                                line[uckohb::castka],
                                {}});
            });
            return;
        }
        const bool byDueDate = item[ucfapl::typakce] == 2;
        lines_.walk(item, [&](const Record& line, bool meets) {
            const Decimal amount = line[uckohb::castka];
            if (!byDueDate) {
                all_.push_back({line[uckohb::doklad].text(), line[uckohb::ucetno], line[uckohb::datum],
                                line[uckohb::ucstr], meets ? amount : Decimal(0),
                                meets ? Decimal(0) : amount});
                return;
            }
            Movement& open = openItem(line);
            const Decimal onItsSide = line[uckohb::ucstr] == open.receipt ? amount : -amount;
            (meets ? open.amount : open.outside) += onItsSide;
        });
    }
    void add(Movement movement) { all_.push_back(std::move(movement)); }
    const std::vector<Movement>& all() const { return all_; }

private:
    /// The balance of an open item on its document's side, due on the document's due date.
    Movement& openItem(const Record& line) {
        const QString key = line.padded(uckohb::ucetno) + line[uckohb::saldo].padded();
        if (const auto known = byItem_.find(key); known != byItem_.end())
            return all_[known->second];
        const Cursor& header = lines_.headers();
        const bool hasHeader = !header.atEnd();
        all_.push_back({line[uckohb::saldo].text(),
                        line[uckohb::ucetno],
                        hasHeader ? header[sypohb::spldat] : Date(),
                        hasHeader && header[sypohb::ucstr],
                        {},
                        {}});
        byItem_[key] = all_.size() - 1;
        return all_.back();
    }

    ItemLines lines_;
    std::vector<Movement> all_;
    std::map<QString, std::size_t> byItem_;
};

std::vector<Movement> movementsOf(const QString& analysis) {
    Movements movements;
    for (const Record& item : openTable(ucfapl::table, "analyza").startingWith(Prefix{analysis.trimmed()})) {
        if (item[ucfapl::ucetno].isEmpty()) {
            std::vector<Movement> planned;
            addPlanned(planned, item);
            for (Movement& movement : planned)
                movements.add(std::move(movement));
        } else {
            movements.addAccountItem(item);
        }
    }
    return movements.all();
}

Cursor movementTable(const std::vector<Movement>& movements) {
    Cursor table =
        makeScratchTable(movementFields(), {{"DATUM", "DTOS(DATUM)"}, {"UCETNO", "UCETNO+DOKLAD"}});
    for (const Movement& movement : movements)
        table.insert(Changes{{Field<QString>("DOKLAD"), movement.document},
                             {Field<QString>("UCETNO"), movement.account},
                             {Field<Date>("DATUM"), movement.day},
                             {Field<bool>("UCSTR"), movement.receipt},
                             {Field<Decimal>("CASTKA"), movement.amount},
                             {Field<Decimal>("NCASTKA"), movement.outside}});
    table.orderBy("UCETNO");
    return table;
}

struct Day {
    Decimal receipts, expenditures, receiptsOutside, expendituresOutside;

    void add(const Movement& movement) {
        (movement.receipt ? receipts : expenditures) += movement.amount;
        (movement.receipt ? receiptsOutside : expendituresOutside) += movement.outside;
    }
};

/// The opening row of what fell due before the period, then a row for every day of it.
Cursor dailyTable(const std::vector<Movement>& movements, Date first, Date last) {
    Day opening;
    std::map<Date, Day> days;
    for (const Movement& movement : movements) {
        if (movement.day < first)
            opening.add(movement);
        else if (movement.day <= last)
            days[movement.day].add(movement);
    }
    Cursor table = makeScratchTable(dailyFields());
    Decimal receipts, expenditures;
    const auto append = [&](Date day, const Day& sums) {
        receipts += sums.receipts;
        expenditures += sums.expenditures;
        table.insert(Changes{{Field<Date>("DATUM"), day},
                             {Field<Decimal>("PRIJEM"), sums.receipts},
                             {Field<Decimal>("VYDEJ"), sums.expenditures},
                             {Field<Decimal>("CPRIJEM"), receipts},
                             {Field<Decimal>("CVYDEJ"), expenditures},
                             {Field<Decimal>("VPRIJEM"), sums.receiptsOutside},
                             {Field<Decimal>("VVYDEJ"), sums.expendituresOutside}});
    };
    append(first - 1, opening);
    for (Date day = first; !day.isEmpty() && day <= last; day = day + 1)
        append(day, days[day]);
    return table;
}

/// Every user of the firm shares the copy; the latest run's stays.
void copyForTheFirm(Cursor& movements) {
    Database& firm = session().firm();
    if (firm.has(movementsCopy))
        firm.empty(movementsCopy);
    else
        firm.create({.name = movementsCopy, .fields = movementFields(), .tags = {}, .free = true});
    Cursor copy = firm.open(movementsCopy);
    GuardedTransaction transaction(firm);
    for (const Record& movement : movements.all())
        copy.insert(movement);
    transaction.commit();
}

bool GENUCFANL(const QString& analysis) {
    if (selectBuiltResult(dailyAlias))
        return true;
    // The source keeps its filter: the print manager removes the result after each print, and the next
    // print must find the same period in it.
    const auto [first, last] = periodOf(reportSource().filter().text());
    const std::vector<Movement> movements = movementsOf(analysis);
    Cursor detail = movementTable(movements);
    copyForTheFirm(detail);
    workAreas::close(movementsAlias);
    workAreas::add(movementsAlias, std::move(detail));
    publishResult(dailyAlias, dailyTable(movements, first, last));
    return true;
}

bool DELUCFANL() {
    removeResult(dailyAlias);
    removeResult(movementsAlias);
    return false;
}

} // namespace

void registerCashFlow(Registry& names) {
    names.routine("GENUCFANL", &GENUCFANL);
    names.routine("GENUCFANLOLD", &GENUCFANL);
    names.routine("DELUCFANL", &DELUCFANL);
}

} // namespace tavelorn

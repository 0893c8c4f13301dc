#include "reports/sales/sales.h"

#include "core/context/session.h"
#include "handles/sysest.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "output/generator/report_data.h"
#include "output/generator/report_generator.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"
#include "platform/values/record.h"
#include "platform/values/text.h"
#include "reports/books/ledger_source.h"

#include <algorithm>

namespace tavelorn {
namespace {

const QString statementAlias = "DocUcStPro";

namespace stpro {
constexpr Field<QString> ucettyp{"UCETTYP"};
constexpr Field<QString> stredisko{"STREDISKO"};
constexpr Field<QString> projekt{"PROJEKT"};
constexpr Field<Decimal> md{"MD"};
constexpr Field<Decimal> dal{"DAL"};
} // namespace stpro

/// A related table of the report generator as the statement joins it: the key of a journal line, worked
/// out from the definition's relation formula, looked up in the related table's order.
class Joined {
public:
    Joined(const QString& alias, QString relation, const gensest& generator) {
        relation.replace(u'@', generator.related1()).replace(u'#', generator.related2());
        const Cursor* shared = alias.isEmpty() ? nullptr : workAreas::find(alias);
        if (!shared || relation.trimmed().isEmpty())
            return;
        if (!shared->key())
            throw Error("Tabulka " + shared->tableName() +
                        " nemá nastavené pořadí, podle kterého by se "
                        "k zápisům deníku připojila.");
        table_.emplace(shared->clone());
        key_ = Formula(relation.trimmed());
    }

    bool joins() const { return table_.has_value(); }
    /// The related row of the line the journal stands on, if there is one.
    const Record* find(const Cursor& journal) {
        return table_->seekValue(journal.evaluate(key_)) ? &table_->record() : nullptr;
    }

private:
    std::optional<Cursor> table_;
    Formula key_;
};

const gensest& frontGenerator() {
    const auto front = Window::named(session().gaktobj);
    const auto* generator = front ? dynamic_cast<const gensest*>(&front->mainOfSet()) : nullptr;
    if (!generator || generator->related1().isEmpty())
        throw Error("Přehled středisek a zakázek se sestavuje jen v generátoru sestav, jehož první "
                    "relační soubor je účtový rozvrh.");
    return *generator;
}

struct Grouping {
    bool centres;
    bool projects;
};

Grouping groupingOf(const QString& filter) {
    const bool centres = filter.contains("STREDISKO");
    const bool projects = filter.contains("PROJEKT");
    if (centres == projects)
        return {true, true};
    return {centres, projects};
}

const QStringList typedSums{"AMD", "ADAL", "PMD", "PDAL", "NMD", "NDAL", "VMD", "VDAL"};

Cursor statementTable() {
    std::vector<FieldDefinition> fields{FieldDefinition::parse("UCETTYP", "C 1"),
                                        FieldDefinition::parse("STREDISKO", "C 4"),
                                        FieldDefinition::parse("PROJEKT", "C 10")};
    for (const QString& name : QStringList{"MD", "DAL"} + typedSums)
        fields.push_back(FieldDefinition::parse(name, "N 15,2"));
    return makeScratchTable(fields);
}

/// A journal line as a row of the statement: its type, its group, its side and its amount in the typed sum
/// of its account's type.
Record lineRow(const Cursor& result, const Record& line, const QString& type, const Grouping& grouping) {
    const bool debit = line[uckohb::ucstr];
    const Decimal amount = line[uckohb::castka];
    Record row = result.newRecord();
    row.set(stpro::ucettyp, type)
        .set(stpro::stredisko, grouping.centres ? line[uckohb::stredisko] : QString())
        .set(stpro::projekt, grouping.projects ? line[uckohb::projekt] : QString())
        .set(stpro::md, debit ? amount : Decimal())
        .set(stpro::dal, debit ? Decimal() : amount);
    if (type.size() == 1 && QString("APNV").contains(type))
        row.setValue(type + (debit ? "MD" : "DAL"), amount);
    return row;
}

/// One row per group, cost centre before project: the typed sums added up, the rest of its first line.
void writeTotals(Cursor& result, std::vector<Record> rows) {
    const auto groupOf = [](const Record& row) {
        return row[stpro::stredisko].leftJustified(4) + row[stpro::projekt];
    };
    std::ranges::stable_sort(
        rows, [&](const Record& a, const Record& b) { return compareText(groupOf(a), groupOf(b)) < 0; });
    std::optional<Record> group;
    for (const Record& row : rows) {
        if (group && groupOf(*group) != groupOf(row)) {
            result.insert(*group);
            group.reset();
        }
        if (!group) {
            group = row;
            continue;
        }
        for (const QString& name : typedSums)
            group->setValue(name, group->value(name).as<Decimal>() + row.value(name).as<Decimal>());
    }
    if (group)
        result.insert(*group);
}

/// The journal's turnovers by cost centre, project or both, split by the type of the account.
bool GENUCSTPRO(bool /*invykaz*/) {
    if (selectBuiltResult(statementAlias))
        return true;
    const gensest& generator = frontGenerator();
    Cursor& source = reportSource();
    const QString filter = upper(source.filter().text());
    const Record& definition = generator.definition();
    Joined accounts(generator.related1(), definition[sysest::rela1expr], generator);
    if (!accounts.joins())
        throw Error("Přehled středisek a zakázek potřebuje jako první relační soubor účtový rozvrh.");
    // A second related table that the condition does not name would only multiply the lines.
    const QString second = generator.related2();
    const bool secondNamed = !second.isEmpty() && filter.contains(upper(second));
    Joined other(secondNamed ? second : QString(), definition[sysest::rela2expr], generator);
    const Grouping grouping = groupingOf(filter);

    Cursor result = statementTable();
    std::vector<Record> rows;
    Cursor journal = source.clone();
    for (const Record& line : journal.all()) {
        const Record* account = accounts.find(journal);
        if (account && (!other.joins() || other.find(journal)))
            rows.push_back(lineRow(result, line, (*account)[uctype::ucettyp], grouping));
    }
    writeTotals(result, std::move(rows));
    publishResult(statementAlias, std::move(result));
    return true;
}

bool RMUCSTPRO() {
    removeResult(statementAlias);
    return true;
}

} // namespace

void registerCostCentres(Registry& names) {
    names.routine("GENUCSTPRO", &GENUCSTPRO);
    names.routine("RMUCSTPRO", &RMUCSTPRO);
}

} // namespace tavelorn

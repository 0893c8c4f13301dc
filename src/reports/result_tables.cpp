/*
 * Gives the report generators their common steps: take the selected table, copy field definitions
 * from it, open the finished result and tie it to the accounts. A missing selection or an unknown
 * field throws, while a missing report generator just leaves the result without a relation.
 */
#include "reports/result_tables.h"

#include "core/context/session.h"
#include "handles/uckohb.h"
#include "output/generator/report_generator.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"

namespace tavelorn {

Cursor& selectedSource() {
    const QString alias = workAreas::selected();
    if (alias.isEmpty())
        throw Error("Není vybrána žádná tabulka, ze které by se sestava sestavila.");
    return workAreas::get(alias);
}

std::vector<FieldDefinition> fieldsOf(const Cursor& source, const QStringList& names) {
    std::vector<FieldDefinition> fields;
    const std::vector<FieldDefinition>& all = source.shape()->definition().fields;
    for (const QString& name : names) {
        const auto found = std::ranges::find(all, name.toUpper(), &FieldDefinition::name);
        if (found == all.end())
            throw Error("Tabulka " + source.tableName() + " nemá pole " + name + ".");
        fields.push_back(*found);
    }
    return fields;
}

Cursor& openResult(const QString& alias, Cursor result) {
    // Closing first lets a repeated run replace the table under this alias. References to the
    // earlier cursor must not be used afterwards.
    workAreas::close(alias);
    Cursor& shared = workAreas::add(alias, std::move(result));
    workAreas::select(alias);
    shared.top();
    return shared;
}

void relateToAccounts(const QString& alias) {
    const auto front = Window::named(session().gaktobj);
    const auto* generator = front ? dynamic_cast<gensest*>(&front->mainOfSet()) : nullptr;
    if (!generator || generator->related1().isEmpty() || !workAreas::find(generator->related1()))
        return;
    // Dropping the relation before adding it keeps a single one when the same result is related
    // again.
    workAreas::unrelate(alias, generator->related1());
    workAreas::relate(alias, {.child = generator->related1(), .key = Formula("UCETNO")});
}

bool countsInBalances(const Record& line) {
    // Tables without this field have nothing to exclude by, so their lines all count.
    return !line.has(uckohb::pricina) || (line[uckohb::pricina] != u"X" && line[uckohb::pricina] != u"Y");
}

} // namespace tavelorn

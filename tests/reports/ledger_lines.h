#pragma once

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"

namespace tavelorn {

/// Posts journal lines of accounting documents, each worked out by hand by the test that posts it.
struct LedgerLines {
    struct Side {
        QString account;
        bool debit;
        int amount;
        QString code = {}; ///< ODKAZC: the VAT code of a VAT line
        int base = 0;      ///< ODKAZN: its tax base
    };

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static DocumentNumber post(Date day, const std::vector<Side>& sides) {
        const DocumentNumber document = openHeaders(journal()).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, day}}, WriteContext(journal()))[sypohb::doklad];
        Cursor lines = journal().open(uckohb::table);
        for (const Side& side : sides)
            lines.insert({{uckohb::doklad, document},
                          {uckohb::pricina, "Z"},
                          {uckohb::ucetno, side.account},
                          {uckohb::ucstr, side.debit},
                          {uckohb::datum, day},
                          {uckohb::castka, side.amount},
                          {uckohb::odkazc, side.code},
                          {uckohb::odkazn, side.base}},
                         WriteContext(journal()));
        return document;
    }

    static QString shown(const Value& value) {
        if (value.is(ValueType::Date))
            return czech::date(value.as<Date>());
        if (value.is(ValueType::Logical))
            return value.logical() ? "true" : "false";
        if (value.is(ValueType::Number))
            return value.as<Decimal>().toString(2);
        return value.as<QString>().trimmed();
    }

    /// The rows of the selected result, a text each: the fields named, as a user reads them.
    static QStringList resultRows(const QStringList& fields) {
        QStringList all;
        Cursor result = workAreas::get(workAreas::selected()).clone();
        for (const Record& row : result.all()) {
            QStringList values;
            for (const QString& field : fields)
                values << shown(row.value(field));
            all << values.join(u' ');
        }
        return all;
    }

    /// The journal selected under the filter that the report generator sets, as a generator finds it.
    static Cursor& selectJournal(const QString& filter) {
        workAreas::close("journal");
        Cursor& lines = workAreas::add("journal", journal().open(uckohb::table));
        lines.setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("journal");
        return lines;
    }
};

} // namespace tavelorn

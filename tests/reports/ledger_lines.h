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

/// A VAT return document of 31 March and its lines on the VAT account 343900, as the return posts them,
/// for the figures that the return's prints compute from them.
struct VatReturnLines {
    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static DocumentNumber returnDocument() {
        return openHeaders(journal()).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 31)}},
                                             WriteContext(journal()))[sypohb::doklad];
    }

    /// A line of the VAT code on the side, its tax and its base; a clearing line, which clears the VAT
    /// account, names the return as its open item.
    static void line(const DocumentNumber& document, const QString& code, bool debit, Decimal tax,
                     Decimal base, bool clearing = false) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "A"},
                     {uckohb::ucetno, "343900"},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 3, 31)},
                     {uckohb::castka, tax},
                     {uckohb::odkazc, code},
                     {uckohb::odkazn, base},
                     {uckohb::saldo, clearing ? document : DocumentNumber()}},
                    WriteContext(journal()));
    }
};

} // namespace tavelorn

#pragma once

#include "card_plant.h"
#include "cards/records/operation_records.h"
#include "platform/formula/registry.h"

namespace tavelorn {

/// The card plant, for the windows that count an operation's pieces and times: opened as the menu rows open
/// them, or for an order with a task recipient, and a table of records that keeps its minutes in columns, as
/// a table brought over from another installation may.
struct CountingPlant : CardPlant {
    void openFromMenu(const QString& className) {
        user.start([=] { registry().call("GENOBJEKT", {"w" + className, className}); });
    }
    /// With the order, modal, as a menu row that names the order and a recipient opens it.
    void openFor(const QString& className, const QString& recipient) { openFor(className, order, recipient); }
    void openFor(const QString& className, const DocumentNumber& of, const QString& recipient) {
        user.start([=] {
            registry().call("GENKORVAOBJEKT", {"w" + className, className, of.text(), recipient});
        });
    }
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }

    void keepMinutesInColumns() {
        Database& database = firm.database();
        TableDefinition definition = database.definition(books.unitOf(order).tableName(vypreb::table));
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,3"));
        database.alter(definition);
    }
    /// The order's records as "code quantity processing+preparation", the minutes from their columns.
    QStringList minutesOnRows() const { return minutesOnRows(order); }
    QStringList minutesOnRows(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books.unitOf(of).open(vypreb::table).all()) {
            if (row[vypreb::doklad] == of)
                rows << QString("%1 %2 %3+%4")
                            .arg(QString(row[vypreb::stav]).trimmed(), row[vypreb::mnoz].toString(0),
                                 row.value("DOBA").as<Decimal>().toString(0),
                                 row.value("PRIPR").as<Decimal>().toString(0));
        }
        return rows;
    }
    /// The order's records as "code quantity", in the order they were written.
    QStringList quantities(const DocumentNumber& of) const {
        QStringList rows;
        for (const QString& row : records(of))
            rows << row.section(' ', 0, 1);
        return rows;
    }

    /// Records of the order that other windows wrote the day before.
    void recorded(std::vector<Measure> measures) {
        appendRecords(books.unitOf(order), order,
                      {.measures = std::move(measures),
                       .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 1), "R")});
    }
    /// A record that another window wrote.
    void record(const QString& code, const Decimal& quantity) { record(order, code, quantity); }
    void record(const DocumentNumber& of, const QString& code, const Decimal& quantity) {
        const Unit unit = books.unitOf(of);
        appendRecords(unit, of,
                      {.operation = Operation(code.section('-', 0, 0)),
                       .measures = {{code, quantity}},
                       .booking = bookingFor(unit, {}, Date(2026, 3, 2), "R")});
    }

    User user;
};

} // namespace tavelorn

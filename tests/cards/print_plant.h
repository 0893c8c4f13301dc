#pragma once

#include "card_plant.h"
#include "handles/vyspec.h"
#include "handles/vytisk.h"
#include "platform/formula/registry.h"

namespace tavelorn {

/// Beside the card plant's orders, an order K2026-010 of 1,000 plastic cards KPKARTA, printed at TI on the
/// front plastic PVC-LIC and the back plastic PVC-RUB, 200 sheets of each planned. The press has 500 sheets
/// of each and one piece of plastic waste ODPADPLAST1 in stock, and the order's unit books the waste.
struct PrintPlant : CardPlant {
    PrintPlant() {
        for (const char* code : {"KPKARTA", "PVC-LIC", "PVC-RUB", "PAPIR", "ODPADPLAST1", "ODPADPLAST2"})
            books.addItem(code);
        books.addLocation("TI");
        books.write("FP",
                    {{"PVC-LIC", 500, 1, "TI"}, {"PVC-RUB", 500, 1, "TI"}, {"ODPADPLAST1", 1, 1, "TI"}});
        plastic = printOrder("KPKARTA", {{"PPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-RUB"}});
        firm.set("ZAPISODPAD", true, {"VY"});
    }

    DocumentNumber printOrder(const QString& product, const std::vector<std::pair<QString, QString>>& plan,
                              const QString& serial = "K2026-010") {
        const DocumentNumber made = books.produce(
            {product, 1000, 0},
            {{.kod = "PVC-LIC", .mnoz = 200, .price = 1, .lokace = "TI", .fields = {{skpzhb::cillok, "TI"}}},
             {.kod = "PVC-RUB", .mnoz = 200, .price = 1, .lokace = "TI", .fields = {{skpzhb::cillok, "TI"}}},
             {.kod = "PAPIR", .mnoz = 200, .price = 1, .lokace = "TI", .fields = {{skpzhb::cillok, "TI"}}}});
        const Unit unit = books.unitOf(made);
        Cursor headers = openHeaders(unit);
        headers.seek(made);
        headers.update({{sypohb::vcislo, serial}});
        for (const auto& [type, code] : plan)
            unit.open(vyspec::table)
                .insert({{vyspec::doklad, made}, {vyspec::typ, type}, {vyspec::kod, code}});
        return made;
    }

    void openFromMenu(const QString& order = {}) {
        user.start([=] { registry().call("GENKORVAOBJEKT", {"wstkorvatisk", "stkorvatisk", order, ""}); });
    }
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }

    /// A pass of the press: front counters, back counters, one- and two-sided waste, fronts and backs to
    /// dry, minutes.
    struct Pass {
        QString frontStart, frontEnd, backStart, backEnd, oneSided = "0", twoSided = "0", fronts = "0",
                                                          backs = "0", minutes = "60";
    };
    void enter(const Pass& pass) {
        user.type("rezie0", pass.minutes).type("ppocs", pass.frontStart).type("pkons", pass.frontEnd);
        user.type("zpocs", pass.backStart).type("zkons", pass.backEnd);
        user.type("podp", pass.oneSided).type("proz", pass.twoSided).type("plic", pass.fronts);
        user.type("prub", pass.backs);
    }

    /// The order's records as "code quantity".
    QStringList measures(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books.unitOf(of).open(vypreb::table).all()) {
            if (row[vypreb::doklad] == of)
                rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(1);
        }
        return rows;
    }
    /// The order's print runs as "location counters waste dried by".
    QStringList runs(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books.unitOf(of).open(vytisk::table).all()) {
            QStringList cells{row[vytisk::stav]};
            for (const Field<Decimal> field : {vytisk::ppocs, vytisk::pkons, vytisk::zpocs, vytisk::zkons,
                                               vytisk::odpad1, vytisk::odpad2, vytisk::lice, vytisk::ruby})
                cells << row[field].toString(0);
            cells << row[vytisk::zadaval];
            rows << cells.join(' ');
        }
        return rows;
    }

    User user;
    DocumentNumber plastic;
};

} // namespace tavelorn

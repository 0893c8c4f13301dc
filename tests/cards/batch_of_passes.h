#pragma once

// The batch window over the transport company's passes: order VY0200000003 of the sample card plant, S/N
// PRUKAZY-DATA, a run of 1,000 on 20 January 2026, opened by its state action as the state change opens it.

#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_change.h"

namespace tavelorn {

class BatchOfPasses : public SamplePlant {
protected:
    const DocumentNumber order{"VY0200000003"};

    void openAtState() {
        user.start([this] {
            StateActionCall call{order, true, "DAVKA"};
            change = RunningChange{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVADATA1", call);
        });
    }
    void confirm(const QString& batch) {
        user.click("Uložit")
            .sees("Opravdu zákazník požaduje datifikaci " + batch +
                  " karet a dodal databázi pro datifikaci výše uvedeného množství karet?")
            .click("OK");
    }
    /// The order's lines as "code quantity/levels total", without their keys.
    QStringList lines(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books->lines(of))
            rows << QString("%1 %2/%3 %4")
                        .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                             (line[skpzhb::mnobje] + line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                             line[skpzhb::cena].toString(0));
        return rows;
    }
    /// The order's serial rows as "code quantity S/N".
    QStringList serialRows(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : books->unitOf(of).open(skschb::table, "cislopz").startingWith(of))
            rows << QString(row[skschb::kod]).trimmed() + " " + row[skschb::mnoz].toString(0) + " " +
                        QString(row[skschb::scislo]).trimmed();
        return rows;
    }

    RunningChange change;
    Value result;
};

} // namespace tavelorn

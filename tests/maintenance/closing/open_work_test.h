#pragma once

#include "consistency/consistency.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include <QTemporaryDir>

namespace tavelorn {

/// A firm at the end of 2026 with its next firm, for the carry-overs of unfinished documents as the closing
/// window runs them: the code lists first, then the step with the checklist, the accounting unit, the group
/// INTERN and the closing account 701.
class OpenWorkTest : public testing::Test {
protected:
    OpenWorkTest() { Clock::set(DateTime(Date(2026, 12, 30), 10)); }
    ~OpenWorkTest() override { Clock::set({}); }

    Database& open() const { return firm.database(); }
    Database& next() const { return Database::at(nextFolder); }

    /// Rows of the closing checklist, marked to carry.
    void tick(const QStringList& rows) const {
        Cursor checklist = open().open(checklistTable);
        for (const QString& row : rows)
            checklist.insert({Change::named("UZAKCE", row), Change::named("UZSTAV", "ANO")});
    }
    void makeNextFirm() const {
        GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001});
        registry().call("PRENESCISL", {Value(session().gfino)});
    }
    void run(const QString& step) const {
        registry().call(step, {Value(checklistTable), Value("01"), Value("INTERN"), Value("701")});
    }

    /// The live items of a document in the next firm: "VK M 6 po 0 dod 6 uc 6 / 120".
    QStringList nextItems(const DocumentNumber& document) const {
        QStringList found;
        for (const Record& item : Bookkeeper(next()).lines(document))
            found << QString("%1 %2 %3 po %4 dod %5 uc %6 / %7")
                         .arg(item[skpzhb::typ], item[skpzhb::kod].trimmed(), item[skpzhb::mnoz].toString(),
                              item[skpzhb::mnpovo].toString(), item[skpzhb::dodano].toString(),
                              item[skpzhb::mnozuc].toString(), item[skpzhb::cena].toString());
        return found;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/FIRMA2027");
};

} // namespace tavelorn

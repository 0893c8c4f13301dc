// Every way of making a unit starts its counters so that its first document is the year's 0001: numbered by
// the rules on insert, and proposed by a window of a unit that numbers by hand.

#include "documents/framework/document_opening.h"
#include "documents/framework/edited_document.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "maintenance/closing/next_firm.h"
#include "platform/files/paths.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A second series of issued invoices, set up with the wizard from the menu, its numbers as proposed.
void setUpExportsWithTheWizard(User& user) {
    user.choose("Správa", "Průvodce nastavením jednotky").type("modul", "FV").press("TAB").click("Nový");
    user.type("jednno", "02").type("nazev", "Export").click("Další");
    user.pick("dono", "01").click("Další").click("Další").click("Další");
    user.pick("omodul", "OP").pick("ojednno", "01").click("Další").click("Další");
    user.pick("ucetno", "315").click("Další");
    user.pick("prno", "01").click("Další").click("Další").click("Další").click("Další");
    user.pick("uvmodul", "UP").pick("uvno", "01").pick("bamodul", "BA").pick("bano", "01");
    while (user.isEnabled("Další"))
        user.click("Další");
    user.click("Dokončit");
}

/// The visible number that a new document of the unit is proposed when the unit numbers by hand; the unit
/// numbers on insert again afterwards.
Decimal proposedByHand(Bookkeeper& books, const QString& module) {
    books.changeUnit(module, {{syjedn::autocislod, true}});
    EditedDocument document(books.unit(module));
    nactinova(document);
    books.changeUnit(module, {{syjedn::autocislod, false}});
    return document.header()[sypohb::cislodokl];
}

/// The number and the visible number of the unit's first document, numbered by the rules.
QString firstDocument(Bookkeeper& books, const QString& module) {
    const DocumentNumber first = books.write(module, {});
    return first.text() + " " + books.header(first)[sypohb::cislodokl].toString();
}

TEST(FirstNumbers, EveryWayOfMakingAUnitGivesTheYearsFirstNumberFirst) {
    TestShell shell;
    User& user = shell.logIn();
    Database& firm = session().firm();

    // The firm that the first start made, a unit that came with its template beside unit 01, and a unit
    // that the wizard adds: the counters stand at 2026 × 10000, the last number given before the first.
    setUpExportsWithTheWizard(user);
    const struct {
        const char* how;
        QString module, unit;
    } units[]{{"the first start", "FV", "01"}, {"the template", "ID", "02"}, {"the wizard", "FV", "02"}};
    for (const auto& made : units) {
        SCOPED_TRACE(made.how);
        Bookkeeper books(firm, made.unit);
        EXPECT_EQ(books.unit(made.module).row()[syjedn::dident], 20260000);
        EXPECT_EQ(proposedByHand(books, made.module), 20260001);
        EXPECT_EQ(firstDocument(books, made.module), made.module + made.unit + "20260001 20260001");
        EXPECT_EQ(proposedByHand(books, made.module), 20260002);
    }

    // The next year's firm that the closing makes, with the first number that the closing window proposes.
    const QTemporaryDir outside;
    const QString folder = asFolder(outside.path() + "/ROK2027");
    GENFIRMU(session().gfino, {Date(2026, 12, 31), folder, 20270001});
    Bookkeeper next(Database::at(folder));
    EXPECT_EQ(next.unit("FV").row()[syjedn::dident], 20270000);
    EXPECT_EQ(next.unit("FV").row()[syjedn::ident], 20270000);
    EXPECT_EQ(firstDocument(next, "FV"), "FV0120270001 20270001");
    Bookkeeper nextExports(Database::at(folder), "02");
    EXPECT_EQ(firstDocument(nextExports, "FV"), "FV0220270001 20270001") << "the wizard's unit too";
}

} // namespace
} // namespace tavelorn

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The open items report opened from Účetnictví → Sestavy → Saldokonto: an invoice of 1 000 of 1 March
/// paid 400 on 15 March, its rest of 600 paid on 20 March by another user while the report stands open.
class ReportResultReuse : public testing::Test {
protected:
    ReportResultReuse() { shell.logIn(); }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static DocumentNumber header(Date day, bool debit) {
        return openHeaders(journal()).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, day}, {sypohb::spldat, day}, {sypohb::ucstr, debit}},
            WriteContext(journal()))[sypohb::doklad];
    }

    static void line(const DocumentNumber& document, const QString& cause, bool debit, int amount, Date day,
                     const DocumentNumber& item) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, "311"},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::dcastka, amount},
                     {uckohb::saldo, item}},
                    WriteContext(journal()));
    }

    TestShell shell;
    User& user = shell.user;
};

/// Shown again with the same criteria, the report shows the result it built, though the rest was paid
/// meanwhile; a changed criterion builds it anew, and then nothing is open: the report says so, for the
/// show and for the print, rather than showing or printing an empty list.
TEST_F(ReportResultReuse, SameCriteriaShowTheSameResultAndAChangedOneBuildsItAnew) {
    const DocumentNumber invoice = header(Date(2026, 3, 1), true);
    line(invoice, "A", true, 1000, Date(2026, 3, 1), invoice);
    line(header(Date(2026, 3, 15), false), "Z", false, 400, Date(2026, 3, 15), invoice);

    user.choose("Účetnictví", "Sestavy", "Saldokonto");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("31.3.2026\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Zůstatek"), ElementsAre("600,00"));
    user.click("Zavřít");

    line(header(Date(2026, 3, 20), false), "Z", false, 600, Date(2026, 3, 20), invoice);
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Zůstatek"), ElementsAre("600,00"));
    user.click("Zavřít");

    user.clickCell("vyber", 0, "Hodnota").type("30.3.2026\t");
    user.click("Zobrazit").sees("Zadaným podmínkám neodpovídá žádný záznam.").click("OK");
    user.click("Tisk").sees("Zadaným podmínkám neodpovídá žádný záznam.").click("OK");
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn

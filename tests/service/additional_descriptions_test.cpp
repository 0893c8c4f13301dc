// The additional descriptions of a work item, entered one by one in their small dialog and kept with the
// item.

#include "core/context/session.h"
#include "handles/vkdpop.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class AdditionalDescriptions : public testing::Test {
protected:
    AdditionalDescriptions() {
        shell.logIn();
        books.emplace(session().firm());
        books->addWork("A");
        shell.set("CISLPOPIS", true, {"VK", "CISL"});
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Two descriptions of one type are both kept, each under the work item's code; the type takes ten characters
// and the description two hundred.
TEST_F(AdditionalDescriptions, TwoDescriptionsOfOneTypeAreBothKept) {
    user.choose("Číselníky", "Skladové", "Výkony")
        .pick("polozky", "A")
        .click("Opravit")
        .page("Popisy")
        .click("Přidat");
    EXPECT_EQ(user.text("kod"), "A");
    expectBoxesTakeTheirWidths(user, {{"typ", 10, "WEB-POPIS1"}, {"popis", 200, QString(199, 'p') + "ř"}});
    user.type("popis", "První").click("Ulož");
    user.click("Přidat").type("typ", "WEB-POPIS1").type("popis", "Druhý").click("Ulož");
    user.click("command2"); // the editor's save

    QStringList stored;
    for (const Record& row : session().firm().open(vkdpop::table.inSet(session().gskakt), "nrrec").all())
        stored << row[vkdpop::kod] + "|" + row[vkdpop::typ] + "|" + row[vkdpop::popis];
    EXPECT_THAT(stored, testing::UnorderedElementsAre("A|WEB-POPIS1|První", "A|WEB-POPIS1|Druhý"));
}

} // namespace
} // namespace tavelorn

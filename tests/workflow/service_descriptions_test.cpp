#include "actions_test_set.h"
#include "documents/details/descriptions.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/vkcsci.h"
#include "support/temporary_folder.h"
#include "support/user.h"

namespace tavelorn {
namespace {

struct ServiceDescriptions : ActionsTest {
    ServiceDescriptions() {
        books.addWork("SERVISNÍČAS");
        openTable(vkcsci::table)
            .insert(
                {{vkcsci::kod, "SERVISNÍČAS"}, {vkcsci::platiod, Date(2026, 1, 1)}, {vkcsci::cena1, 800}});
        job = books.write("OP", {{.kod = "A1", .mnoz = 1, .price = 100}});
    }

    QStringList descriptionTypes() const {
        QStringList types;
        for (const Record& row : books.unit("OP").open(sydesc::table, "doklad").startingWith(job))
            types << row.padded(sydesc::typ);
        return types;
    }

    DocumentNumber job;
    User user;
};

// The technician's account is stored whole over as many rows as it needs, and each amount of work whose
// item the list has becomes a priced item; the travel the list does not know is left out.
TEST_F(ServiceDescriptions, TheAccountOfTheWorkIsStoredAndItsTimeBecomesItems) {
    const QString account = QString("Vyměněno čerpadlo, odvápněno. ").repeated(15);
    Step step{job};
    Value saved;
    user.start([&] { saved = step.run("STZDHSERVIS"); });
    EXPECT_EQ(user.title(), "Doplňkové popisy dokladu " + job.text());
    user.click("Uložit").sees("Popis je prázdný.").click("OK");
    user.type("popis", account).retype("servis", "1,5").retype("cesta", "2").press("TAB");
    user.picture(inRunFolder("si/doplnpopisyn.png"));
    user.click("Uložit");
    EXPECT_EQ(saved, Value(serviceStateResult)) << "the state is written as a service state";
    EXPECT_EQ(longDescription(books.unit("OP"), job, " "), account.trimmed());
    EXPECT_EQ(descriptionTypes(), (QStringList{" 0", " 1", " 2"}));
    const std::vector<Record> lines = books.lines(job);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1][skpzhb::kod], "SERVISNÍČAS");
    EXPECT_EQ(lines[1][skpzhb::mnoz], 1.5_d);
    EXPECT_EQ(lines[1][skpzhb::mnobje], 1.5_d);
    EXPECT_EQ(lines[1][skpzhb::djcena], 800_d);
    EXPECT_EQ(lines[1][skpzhb::dcena], 1200_d);

    user.start([&] { saved = step.run("STZDHSERVIS"); });
    EXPECT_EQ(user.text("popis"), account.trimmed());
    user.click("Skončit");
    EXPECT_EQ(saved, Value(0));
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Refuse);
}

// The account is a text that keeps its tabs; Ctrl+Tab goes on to the service time.
TEST_F(ServiceDescriptions, TheAccountTakesTabs) {
    Step step{job};
    user.start([&] { step.run("STZDHSERVIS"); });
    user.type("popis", "Čerpadlo\tvyměněno");
    EXPECT_EQ(user.focus(), "popis");
    user.press("CTRL+TAB");
    EXPECT_EQ(user.focus(), "servis");
    user.click("Uložit");
    EXPECT_EQ(longDescription(books.unit("OP"), job, " "), "Čerpadlo\tvyměněno");
}

} // namespace
} // namespace tavelorn

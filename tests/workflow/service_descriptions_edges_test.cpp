// The technician's account of a service job at its edges. The work-item list prices an hour of service at
// 800, an hour of travel at 400 and a kilometre at 12 (first price level, from 1.1.2026); working
// date 2.3.2026.

#include "actions_test_set.h"
#include "documents/details/descriptions.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "support/user.h"
#include "workflow/actions/windows/service_descriptions.h"

namespace tavelorn {
namespace {

struct ServiceDescriptionEdges : ActionsTest {
    ServiceDescriptionEdges() {
        const std::tuple<const char*, const char*, const char*, int> work[]{
            {"SERVISNÍČAS", "Servis", "hod", 800},
            {"CESTOVNÍČAS", "Cesta", "hod", 400},
            {"CESTOVNÍ_NÁKLAD", "Doprava", "km", 12}};
        for (const auto& [kod, popis, mjedn, price] : work) {
            books.addWork(kod, {{vkcisl::popis, QString(popis)}, {vkcisl::mjedn, QString(mjedn)}});
            openTable(vkcsci::table)
                .insert({{vkcsci::kod, kod}, {vkcsci::platiod, Date(2026, 1, 1)}, {vkcsci::cena1, price}});
        }
        job = books.write("OP", {{"A1", 1, 100}});
    }

    QStringList descriptionTypes(const DocumentNumber& doklad) const {
        QStringList types;
        for (const Record& row : books.unit("OP").open(sydesc::table, "doklad").startingWith(doklad))
            types << row.padded(sydesc::typ);
        return types;
    }
    /// "KOD MNOZ×DJCENA=DCENA" of each work item of the document.
    QStringList workItems(const DocumentNumber& doklad) const {
        QStringList found;
        for (const Record& item : books.lines(doklad))
            if (item[skpzhb::typ] == u"VK")
                found << QString("%1 %2×%3=%4")
                             .arg(QString(item[skpzhb::kod]).trimmed(), item[skpzhb::mnoz].toString(1),
                                  item[skpzhb::djcena].toString(2), item[skpzhb::dcena].toString(2));
        return found;
    }
    Value run(const DocumentNumber& doklad) {
        Value result;
        user.start([&] { result = Step{doklad}.run("STZDHSERVIS"); });
        return result;
    }

    DocumentNumber job;
    User user;
};

// 1,5 hours of service, 2 of travel and 30 km: three items in that order, each priced from the list and
// carrying the job's partner and cost centre.
TEST_F(ServiceDescriptionEdges, EachAmountBecomesAnItemOfItsWork) {
    books.changeHeader(job, {{sypohb::stredisko, QString("S001")}});
    Value result;
    user.start([&] { result = Step{job}.run("STZDHSERVIS"); });
    for (const char* label : {"Servisní čas", "Cestovní čas", "Cestovní náklady", "hodin", "km"})
        user.sees(label);
    user.type("popis", "Výměna čerpadla.").retype("servis", "1,5").retype("cesta", "2").retype("km", "30");
    user.press("TAB").click("Uložit");
    EXPECT_EQ(result, Value(serviceStateResult));
    EXPECT_EQ(workItems(job), (QStringList{"SERVISNÍČAS 1.5×800.00=1200.00", "CESTOVNÍČAS 2.0×400.00=800.00",
                                           "CESTOVNÍ_NÁKLAD 30.0×12.00=360.00"}));
    for (const Record& item : books.lines(job)) {
        if (item[skpzhb::typ] != u"VK")
            continue;
        SCOPED_TRACE(QString(item[skpzhb::kod]).toStdString());
        EXPECT_TRUE(QString(item[skpzhb::cislopz]).startsWith(job.text())) << "the final key of the job";
        EXPECT_EQ(item[skpzhb::cena], item[skpzhb::dcena]);
        EXPECT_EQ(item[skpzhb::mnobje], item[skpzhb::mnoz]);
        EXPECT_EQ(item[skpzhb::lokace], "01");
        EXPECT_EQ(item[skpzhb::datum], Date(2026, 3, 2));
        EXPECT_EQ(item[skpzhb::datusk], Date(2026, 3, 2));
        EXPECT_EQ(item[skpzhb::prkod], "ALFA");
        EXPECT_EQ(item[skpzhb::stredisko], "S001");
        EXPECT_EQ(item[skpzhb::cillok], "");
    }
    EXPECT_EQ(books.lines(job).back()[skpzhb::mjedn], "km");
    EXPECT_EQ(books.lines(job).back()[skpzhb::popis], "Doprava");
}

// Each amount takes 8 whole and 3 decimal places.
TEST_F(ServiceDescriptionEdges, TheAmountsTakeTheirWidths) {
    run(job);
    for (const char* box : {"servis", "cesta", "km"}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(user.text(box), "0,000") << "0 by default";
        user.retype(box, "123456789").press("TAB").sees("Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), box);
        user.retype(box, "99999999,999").press("TAB");
        EXPECT_EQ(user.text(box).remove(' '), "99999999,999");
        user.retype(box, "0").press("TAB");
    }
    user.click("Skončit");
}

// With no time and no travel only the account is stored, and the state is written all the same.
TEST_F(ServiceDescriptionEdges, WithoutAmountsOnlyTheAccountIsStored) {
    const Value result = [&] {
        Value saved;
        user.start([&] { saved = Step{job}.run("STZDHSERVIS"); });
        user.type("popis", "Jen prohlídka.").click("Uložit");
        return saved;
    }();
    EXPECT_EQ(result, Value(serviceStateResult));
    EXPECT_EQ(longDescription(books.unit("OP"), job, " "), "Jen prohlídka.");
    EXPECT_TRUE(workItems(job).isEmpty());
}

// Another user stores an account of 450 characters (three rows) while the window is open; the 150 typed here
// are then the whole account: one row, the other two deleted.
TEST_F(ServiceDescriptionEdges, AShorterAccountLeavesOneRowOfWhatWasStoredMeanwhile) {
    run(job);
    writeLongDescription(books.unit("OP"), job, " ", QString(450, u'x'));
    ASSERT_EQ(descriptionTypes(job), (QStringList{" 0", " 1", " 2"}));
    const QString account = QString("Seřízen hořák. ").repeated(10);
    user.type("popis", account).click("Uložit");
    EXPECT_EQ(descriptionTypes(job), QStringList{" 0"});
    EXPECT_EQ(longDescription(books.unit("OP"), job, " "), account.trimmed());
}

// A job in euros at 25: an hour of service at 800 is 32 euros there.
TEST_F(ServiceDescriptionEdges, AForeignJobIsPricedInItsCurrencyAtItsRate) {
    const DocumentNumber foreign = books.write("OP", {{"A1", 1, 10}}, {.currency = "EUR", .rate = 25});
    const Value result = run(foreign);
    user.type("popis", "Servis v zahraničí.").retype("servis", "1,5").press("TAB").click("Uložit");
    EXPECT_EQ(result, Value(serviceStateResult));
    EXPECT_EQ(workItems(foreign), QStringList{"SERVISNÍČAS 1.5×32.00=48.00"});
}

// Read-only, the account cannot be changed nor saved; a job that is not there gives no window, and the state
// passes as though saved.
TEST_F(ServiceDescriptionEdges, ReadOnlyNothingIsSavedAndAMissingJobLetsTheStatePass) {
    writeLongDescription(books.unit("OP"), job, " ", "Uložený popis.");
    std::optional<bool> answer = true;
    user.start([&] { answer = doplnpopisyn::vratpopis(job, " ", true); });
    EXPECT_EQ(user.title(), "Doplňkové popisy dokladu " + job.text());
    EXPECT_EQ(user.text("popis"), "Uložený popis.");
    EXPECT_FALSE(user.isEnabled("popis"));
    EXPECT_FALSE(user.isVisible("Uložit"));
    user.click("Skončit");
    EXPECT_EQ(answer, std::optional<bool>(false));

    const Value result = run(DocumentNumber("OP0199999999"));
    EXPECT_EQ(user.title(), "") << "no window";
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
}

// The caller's description type: its rows are "A0", …, and the job's other texts stay as they are.
TEST_F(ServiceDescriptionEdges, TheCallersTypeKeepsItsTextApart) {
    writeLongDescription(books.unit("OP"), job, " ", "Popis prací.");
    std::optional<bool> answer;
    user.start([&] { answer = doplnpopisyn::vratpopis(job, "A", false); });
    EXPECT_EQ(user.text("popis"), "");
    user.type("popis", "Poznámka technika.").click("Uložit");
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(descriptionTypes(job), (QStringList{" 0", "A0"}));
    EXPECT_EQ(longDescription(books.unit("OP"), job, "A"), "Poznámka technika.");
    EXPECT_EQ(longDescription(books.unit("OP"), job, " "), "Popis prací.");
}

// What is typed and then left by "Skončit" or Esc is not stored, and the state is refused.
TEST_F(ServiceDescriptionEdges, LeavingWithoutSavingStoresNothing) {
    for (const char* leave : {"Skončit", "ESC"}) {
        SCOPED_TRACE(leave);
        const Value result = run(job);
        user.type("popis", "Rozpracováno.").retype("servis", "2");
        if (QString(leave) == "ESC")
            user.press("ESC");
        else
            user.click(leave);
        EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    }
    EXPECT_TRUE(descriptionTypes(job).isEmpty());
    EXPECT_TRUE(workItems(job).isEmpty());
}

} // namespace
} // namespace tavelorn

#include "codelists/launchers/printing.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "handles/syrepo.h"
#include "output/manager/catalogue.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/report/module.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A firm whose report catalogue the test fills with reports of its own, beside the invoice's.
class ReportCatalogue : public testing::Test {
protected:
    static void add(const QString& report, const QString& modif, const Changes& more = {}) {
        Record row = openTable(syrepo::table).newRecord();
        row.set({{syrepo::report, report},
                 {syrepo::modif, modif},
                 {syrepo::popis, "Varianta " + modif},
                 {syrepo::typ, "R"}});
        row.set(more);
        openTable(syrepo::table).insert(row);
    }

    static void remove(const QString& report, const QString& modif) {
        Cursor rows = openTable(syrepo::table, "report");
        ASSERT_TRUE(rows.seek(report, modif));
        rows.remove();
    }

    /// Any file will do: only its presence is asked for before the print.
    static void layout(const QString& file) {
        const QString folder = asFolder(session().gpathw);
        copyFile(folder + "FVDOKL01.FRX", folder + file);
    }

    static QStringList modifs(const ReportChoice& choice) {
        QStringList listed;
        for (const ReportVariant& variant : choice.variants)
            listed << variant.modif;
        return listed;
    }

    static QString initial(const ReportChoice& choice) {
        return choice.initial ? choice.variants[*choice.initial].modif : QString("(žádná)");
    }

    static const ReportVariant& variant(const ReportChoice& choice, const QString& modif) {
        for (const ReportVariant& each : choice.variants)
            if (each.modif == modif)
                return each;
        throw std::runtime_error("no such variant");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
};

// A code is found as a base row of its own (REPORT = MODIF = the code), else as a variant of the base made of
// its trimmed text less two characters followed by "01"; nothing else is looked at, not even a variant of
// another base whose layout is there. Rows marked deleted are not in the catalogue at all.
TEST_F(ReportCatalogue, ACodeIsItsOwnBaseOrAVariantOfItsFirstBaseAndNothingElse) {
    add("ZKTEST05", "ZKTEST05");
    add("ZKTEST05", "ZKTEST07");
    add("ZKTEST05", "ZKTEST06");
    remove("ZKTEST05", "ZKTEST06");
    add("ZKTEST01", "ZKTEST03");
    add("ZKT01", "ZKTS3");
    add("ZKSMAZ05", "ZKSMAZ05");
    remove("ZKSMAZ05", "ZKSMAZ05");
    for (const QString code : {"ZKTEST05", "ZKTEST07", "ZKTEST03", "ZKTS3", "ZKSMAZ05"})
        layout(code + ".FRX");

    struct Case {
        QString code;
        QString base;
        QStringList variants;
    };
    const std::vector<Case> found{
        {"ZKTEST05", "ZKTEST05", {"ZKTEST05", "ZKTEST07"}},
        {"ZKTEST03", "ZKTEST01", {"ZKTEST03"}},
        // "ZKTS3" less two characters is "ZKT", and its first base "ZKT01".
        {"ZKTS3", "ZKT01", {"ZKTS3"}},
    };
    for (const Case& each : found) {
        SCOPED_TRACE(each.code.toStdString());
        const std::optional<ReportChoice> choice = findReport(each.code);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->base.trimmed(), each.base);
        EXPECT_EQ(modifs(*choice), each.variants);
        EXPECT_EQ(initial(*choice), each.code);
    }

    // ZKTEST07 is a variant of ZKTEST05, not of ZKTEST01; ZKSMAZ05 was deleted.
    for (const QString code : {"ZKTEST07", "ZKSMAZ05"}) {
        SCOPED_TRACE(code.toStdString());
        ScriptedPrompter asked;
        asked.expect(code + " není v katalogu");
        EXPECT_FALSE(findReport(code));
        asked.verify();
    }
}

// The file asked for is named after the requested code with the extension of the found row's kind.
TEST_F(ReportCatalogue, TheLayoutFileAskedForHasTheExtensionOfItsKind) {
    add("ZKSTIT01", "ZKSTIT01", {{syrepo::typ, "L"}});
    layout("ZKSTIT01.FRX");
    {
        ScriptedPrompter asked;
        asked.expect("ZKSTIT01.LBX neexistuje");
        EXPECT_FALSE(findReport("ZKSTIT01"));
        asked.verify();
    }
    layout("ZKSTIT01.LBX");
    const std::optional<ReportChoice> choice = findReport("ZKSTIT01");
    ASSERT_TRUE(choice);
    EXPECT_EQ(initial(*choice), "ZKSTIT01");
    EXPECT_TRUE(choice->variants[0].isLabel());
}

// A refusal leaves the caller where it was: its work area selected and no catalogue among the aliases.
TEST_F(ReportCatalogue, ARefusalLeavesTheCallersWorkAreaSelected) {
    add("ZKBEZ01", "ZKBEZ01");
    Cursor headers = openTable(sypohb::table);
    const Alias shared{"ZKVOLAJICI", headers};
    const Selection callers("ZKVOLAJICI");
    const QStringList before = workAreas::aliases();

    ScriptedPrompter asked;
    asked.expect("ZKNENI01 není v katalogu").expect("ZKBEZ01.FRX neexistuje");
    EXPECT_FALSE(findReport("ZKNENI01"));
    EXPECT_EQ(workAreas::selected(), "ZKVOLAJICI");
    EXPECT_EQ(workAreas::aliases(), before);
    EXPECT_FALSE(findReport("ZKBEZ01"));
    EXPECT_EQ(workAreas::selected(), "ZKVOLAJICI");
    EXPECT_EQ(workAreas::aliases(), before);
    asked.verify();
}

// The access formula is evaluated on each variant's own row: a field of that row, and a global variable.
// Hand working: ZKPR02 holds "smí" in its caption, ZKPR03 not; ZKPR04 asks for the logged-in user, ZKPR05
// for another; ZKPR01 has no formula. So 01, 02 and 04 are offered. Asked for a refused variant, nothing
// is chosen; when every variant is refused, nothing is offered.
TEST_F(ReportCatalogue, AnAccessFormulaSeesItsOwnRowAndTheSession) {
    const QString ownRow = R"("smí" $ POPIS)";
    add("ZKPR01", "ZKPR01");
    add("ZKPR01", "ZKPR02", {{syrepo::popis, "Tu smí každý"}, {syrepo::pristup, ownRow}});
    add("ZKPR01", "ZKPR03", {{syrepo::popis, "Zakázaná"}, {syrepo::pristup, ownRow}});
    add("ZKPR01", "ZKPR04", {{syrepo::pristup, "gaktjmeno == \"" + session().gaktjmeno + "\""}});
    add("ZKPR01", "ZKPR05", {{syrepo::pristup, R"(gaktjmeno == "NIKDO")"}});
    add("ZKZAK01", "ZKZAK01", {{syrepo::pristup, ".F."}});
    add("ZKZAK01", "ZKZAK02", {{syrepo::pristup, "1 = 2"}});
    for (const QString code : {"ZKPR02", "ZKPR03", "ZKPR05", "ZKZAK01"})
        layout(code + ".FRX");

    const QStringList offered{"ZKPR01", "ZKPR02", "ZKPR04"};
    const std::optional<ReportChoice> allowed = findReport("ZKPR02");
    ASSERT_TRUE(allowed);
    EXPECT_EQ(modifs(*allowed), offered);
    EXPECT_EQ(initial(*allowed), "ZKPR02");

    for (const QString code : {"ZKPR03", "ZKPR05"}) {
        SCOPED_TRACE(code.toStdString());
        const std::optional<ReportChoice> refused = findReport(code);
        ASSERT_TRUE(refused);
        EXPECT_EQ(modifs(*refused), offered);
        EXPECT_FALSE(refused->initial);
    }

    const std::optional<ReportChoice> none = findReport("ZKZAK01");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->variants.empty());
    EXPECT_FALSE(none->initial);
}

// The chain follows NEXTREPO under the chosen row's own base and ends at an empty NEXTREPO, at a code already
// printed, or at a code that the base does not have, which is printed last even when another base has it.
TEST_F(ReportCatalogue, TheChainOfLayoutsFollowsItsOwnBaseAndPrintsEachOnce) {
    add("ZKCH01", "ZKCH01", {{syrepo::nextrepo, "ZKCH02"}});
    add("ZKCH01", "ZKCH02", {{syrepo::nextrepo, "ZKCH03"}});
    add("ZKCH01", "ZKCH03", {{syrepo::nextrepo, "ZKCH01"}});
    add("ZKCH01", "ZKCH04", {{syrepo::nextrepo, "ZKJINY01"}});
    add("ZKCH01", "ZKCH05", {{syrepo::nextrepo, "ZKCH05"}});
    add("ZKCH01", "ZKCH06");
    add("ZKJINY01", "ZKJINY01", {{syrepo::nextrepo, "ZKCH02"}});
    layout("ZKCH01.FRX");

    const std::optional<ReportChoice> choice = findReport("ZKCH01");
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->variants.size(), 6u);
    const std::vector<std::pair<QString, QStringList>> chains{
        {"ZKCH01", {"ZKCH01", "ZKCH02", "ZKCH03"}},
        {"ZKCH02", {"ZKCH02", "ZKCH03", "ZKCH01"}},
        {"ZKCH04", {"ZKCH04", "ZKJINY01"}},
        {"ZKCH05", {"ZKCH05"}},
        {"ZKCH06", {"ZKCH06"}},
    };
    for (const auto& [chosen, chain] : chains) {
        SCOPED_TRACE(chosen.toStdString());
        QStringList trimmed;
        for (const QString& code : layoutChain(variant(*choice, chosen)))
            trimmed << code.trimmed();
        EXPECT_EQ(trimmed, chain);
    }
}

// A catalogue of an older installation lacks PRISTUP and NEXTREPO: every variant of the base is offered, and
// the job of each is its own layout alone, as if both fields were empty.
TEST_F(ReportCatalogue, AnOlderCatalogueWithoutAccessAndNextFieldsOffersEveryVariantAlone) {
    TableDefinition older = firm.database().definition(syrepo::table.inSet("00"));
    std::erase_if(older.fields, [](const FieldDefinition& field) {
        return field.name == "PRISTUP" || field.name == "NEXTREPO";
    });
    ASSERT_EQ(older.fields.size() + 2, firm.database().definition(syrepo::table.inSet("00")).fields.size());
    firm.database().alter(older);
    add("ZKSTAR01", "ZKSTAR01");
    add("ZKSTAR01", "ZKSTAR02");
    layout("ZKSTAR02.FRX");

    const std::optional<ReportChoice> choice = findReport("ZKSTAR02");
    ASSERT_TRUE(choice);
    EXPECT_EQ(modifs(*choice), QStringList({"ZKSTAR01", "ZKSTAR02"}));
    EXPECT_EQ(initial(*choice), "ZKSTAR02");
    for (const QString chosen : {"ZKSTAR01", "ZKSTAR02"}) {
        SCOPED_TRACE(chosen.toStdString());
        QStringList trimmed;
        for (const QString& code : layoutChain(variant(*choice, chosen)))
            trimmed << code.trimmed();
        EXPECT_EQ(trimmed, QStringList({chosen}));
    }
}

/// The print manager opened over an issued invoice, as the invoice window's print opens it.
class ReportCatalogueInTheManager : public ReportCatalogue {
protected:
    ReportCatalogueInTheManager() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
    }

    Bookkeeper books{firm.database()};
    User user;
};

// Before the user has chosen a variant, the job is the requested variant alone, though it names a next one.
TEST_F(ReportCatalogueInTheManager, BeforeAChoiceTheJobIsTheRequestedVariantAlone) {
    add("FVDOKL01", "FVDOKL03", {{syrepo::nextrepo, "FVDOKL04"}});
    add("FVDOKL01", "FVDOKL04");
    layout("FVDOKL03.FRX");
    layout("FVDOKL04.FRX");
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    user.start([&] { TISK_DOKLADU(books.unitOf(sold), sold, "FVDOKL03", "UC", false); });
    const auto manager = Window::named<tisk8>("tisk8");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->job(), QStringList({"FVDOKL03"}));
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn

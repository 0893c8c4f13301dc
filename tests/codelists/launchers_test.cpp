// Launchers, quick picks and validators, as data calls them. What they call in higher layers is recorded
// here.

#include "code_lists_test.h"
#include "codelists/frames/summary_frame.h"
#include "core/hooks.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "support/scripted_prompter.h"

namespace tavelorn {
namespace {

struct Launchers : CodeListsTest {
    static Value evaluate(const QString& formula) { return Formula(formula).evaluate(); }
    // Runs the formula as the user's action, so a window or message it opens can be answered by
    // the calls chained on. `result` is set only when the formula returns; until then it holds the
    // value of the run before.
    User& starts(const QString& formula) {
        return user.start([=, this] { result = evaluate(formula); });
    }
    // The document number 5 that the printing and the range checks look for.
    static void addHeader() {
        openTable(sypohb::table)
            .insert({{sypohb::doklad, DocumentNumber("UD0100000005")}, {sypohb::cislodokl, 5}}, noRules());
    }
    // A fresh context with both flags set, for rows that carry just the few fields a test reads.
    static WriteContext noRules() {
        WriteContext copy;
        copy.servisni_stav = copy.replica = true;
        return copy;
    }
    static Cursor scratch(std::initializer_list<std::pair<const char*, const char*>> fields) {
        std::vector<FieldDefinition> definitions;
        for (const auto& [name, type] : fields)
            definitions.push_back(FieldDefinition::parse(name, type));
        return makeScratchTable(definitions);
    }
    /// The criteria of a report as its window keeps them, under the alias that `OverPred` reads.
    static Cursor conditions() {
        return scratch({{"SESTKOD", "C 10"},
                        {"PORADI", "I 2"},
                        {"SESTPOL", "C 10"},
                        {"DILCI", "I 2"},
                        {"ZPRACOVAT", "L"},
                        {"TYPZPRAC", "C 6"},
                        {"VYBER", "C 20"}});
    }
    /// Adds part `part` of the journal's document criterion at `poradi`, and tells whether `OverPred` offers
    /// it.
    static bool addPart(Cursor& conditions, int poradi, int part, bool ticked, const char* kind,
                        const char* value = "") {
        // `OverPred` gets no argument: it finds the part through the criteria table, so the caller
        // must have that open under its alias, and the question follows the insert directly.
        Record row = conditions.newRecord();
        row.setValue("sestkod", "DENIK").setValue("poradi", poradi).setValue("sestpol", "DOKLAD");
        conditions.insert(row.setValue("dilci", part)
                              .setValue("zpracovat", ticked)
                              .setValue("typzprac", kind)
                              .setValue("vyber", value));
        return evaluate("OverPred()").logical();
    }

    Value result;
    QStringList seen;
};

struct Titled : mainform {
    // `createForName` passes the name first, while `mainform` takes the title first.
    Titled(const QString& name, const QString& title) : mainform(title, name) {}
};

TEST_F(Launchers, OnlyOneCreatorReplacesAnOpenWindow) {
    // The creators pass on different numbers of arguments, hence the span; only the first two are
    // read, the second being the title.
    registry().objectClass("titled", [](std::span<Value> given) {
        return Window::createForName<Titled>(given[0].text(), given[1].text());
    });
    starts("GENSTOBJEKT('okno', 'titled', 'První')");
    starts("GENKORVAOBJEKT('okno', 'titled', 'Druhé', 1)");
    // The name is already in use, so the second creator leaves "První" standing; the third one
    // below closes it and opens its own.
    EXPECT_THAT(user.windows(), ElementsAre("První"));
    starts("GEN3PAROBJEKT('okno', 'titled', 'Třetí', 1, 2)");
    EXPECT_THAT(user.windows(), ElementsAre("Třetí"));
}

TEST_F(Launchers, ADocumentIsPrintedWithItsRows) {
    addHeader();
    for (const char* account : {"211", "602"})
        openTable(uckohb::table)
            .insert({{uckohb::doklad, DocumentNumber("UD0100000005")},
                     {uckohb::ident, account},
                     {uckohb::ucetno, account}},
                    noRules());
    registry().objectClass("tisk8", [this](QString, QString alias, QString condition, QString, bool) {
        EXPECT_TRUE(Formula(condition).holds());
        // The first row is already current when the print window is called, so it is read before
        // the first skip; testing first would lose account 211.
        do
            seen << evaluate("tiskkohb.ucetno").text().trimmed();
        while (workAreas::skipRelated(alias));
        return Value(false);
    });
    // No header has this number, so nothing is printed: `seen` ends up with the two accounts of
    // the second call alone.
    evaluate("TISK_DOKLADU('UD0100000006', 'UDDOKL', 'KOHB')");
    evaluate("TISK_DOKLADU('UD0100000005', 'UDDOKL', 'KOHB')");
    EXPECT_THAT(seen, ElementsAre("211", "602"));
    // The alias opened for the printing must be gone once it is over.
    EXPECT_FALSE(workAreas::find("tiskkohb"));
}

TEST_F(Launchers, ALayoutIsPrintedBetweenItsFormulas) {
    registry().routine("note", [this](const QString& text) { seen << text; });
    registry().routine("printLayout", [this](QString, const QString& scope) { seen << scope; });
    const QString print = "TISKNIREPORT('SEZNAM', '%1', '', 'FOR .T.', 'note(\"před\")', 'note(\"po\")')";
    // Without the layout's file the run stops at the message, before the first formula. "T" then
    // runs both formulas with no call of `printLayout`, and only the last run, with the file
    // there, records the scope between them.
    starts(print.arg("R")).sees("nebyl nalezen").click("OK");
    starts(print.arg("T"));
    makeFolder(session().gpathw);
    // An empty file will do, as the routines that would read the layout are replaced here.
    writeText(session().gpathw + "SEZNAM.FRX", "");
    starts(print.arg("R"));
    EXPECT_THAT(seen, ElementsAre("před", "po", "před", "FOR .T.", "po"));

    Cursor layout = scratch({{"OBJTYPE", "I 2"}, {"EXPR", "M"}, {"TAG", "M"}, {"TAG2", "M"}});
    layout.insert(layout.newRecord()
                      .setValue("objtype", 1)
                      .setValue("expr", "DEVICE=LPT1\r\nCOPIES=2")
                      .setValue("tag", "x"));
    registry().routine("openLayout", [&](QString) {
        // The comma runs the `add` first and then returns the alias. The clone goes to the
        // launcher, while `layout` stays with the test to read what was changed.
        return workAreas::add("predloha", layout.clone()), QString("predloha");
    });
    registry().routine("saveLayout",
                       [&](QString, QString) { result = evaluate("predloha.expr + predloha.tag"); });
    starts("DELREPOVL()");
    // The DEVICE line is dropped, COPIES=2 is kept and gains a line end, and the "x" of `tag` is
    // emptied.
    EXPECT_EQ(layout.record().value("expr").text() + layout.record().value("tag").text(), "COPIES=2\r\n");
}

// Settings that only bind a printer stay as they are, though the device data goes; a layout without a header
// record is left alone.
TEST_F(Launchers, ALayoutsPrinterBindingIsDroppedAndTheRestKept) {
    struct Case {
        int objtype;
        QString expr;
        QString after; ///< the settings text and the device data after the cleaning
    };
    // In the first case every line binds the printer, so the text stays whole and only "x" and "y"
    // go. In the second another setting is present, so OUTPUT is dropped; XDEVICE stays, since the
    // whole name has to match. The third is no header record and keeps even "xy".
    const Case cases[]{
        {1,
         "DRIVER=winspool\r\nDEVICE=LPT1\r\nOUTPUT=LPT1:", "DRIVER=winspool\r\nDEVICE=LPT1\r\nOUTPUT=LPT1:"},
        {1, "ORIENTATION=1\r\nXDEVICE=2\r\nOUTPUT=X", "ORIENTATION=1\r\nXDEVICE=2\r\n"},
        {5, "DEVICE=LPT1", "DEVICE=LPT1xy"},
    };
    makeFolder(session().gpathw);
    writeText(session().gpathw + "SEZNAM.FRX", "");
    Cursor layout = scratch({{"OBJTYPE", "I 2"}, {"EXPR", "M"}, {"TAG", "M"}, {"TAG2", "M"}});
    registry().routine("openLayout", [&](QString) {
        return workAreas::add("predloha", layout.clone()), QString("predloha");
    });
    registry().routine("saveLayout", [](QString, QString) {});
    for (const Case& c : cases) {
        layout.top();
        // Takes away the row of the case before, so the launcher meets one record at a time; on
        // the first pass there is none.
        if (!layout.atEnd())
            layout.remove();
        layout.insert(layout.newRecord()
                          .setValue("objtype", c.objtype)
                          .setValue("expr", c.expr)
                          .setValue("tag", "x")
                          .setValue("tag2", "y"));
        starts("DELREPOVL()");
        // The launcher wrote through the clone, so this cursor has to read the row again.
        layout.refresh();
        layout.top();
        const Record row = layout.record();
        EXPECT_EQ(row.value("expr").text() + row.value("tag").text() + row.value("tag2").text(), c.after)
            << c.expr.toStdString();
    }
}

TEST_F(Launchers, AnImportGetsTheChosenFile) {
    registry().routine("note", [this](const QString& path) { seen << readText(path); });
    // The apostrophe would end a string literal if the path were pasted into the formula; handed
    // over in `_impsoubor` it arrives whole.
    writeText("d'ata.txt", "obsah");
    ScriptedPrompter script;
    // The answers are used up in order: a file for each import, then the message that the second
    // one gives because its formula is empty.
    script.expectInput("Ceník", "d'ata.txt").expectInput("Ceník", "d'ata.txt").expect("jak se má");
    evaluate("IMPCISL('Ceník', 'DO note WITH _impsoubor')");
    evaluate("IMPCISL('Ceník', '')");
    EXPECT_THAT(seen, ElementsAre("obsah"));
}

TEST_F(Launchers, AQuickPickGivesText) {
    // The sixth argument builds the text shown in the list, and the last one filters the rows.
    const QString pick =
        "GENVYBER(8, 14, 'UCMKON01', '', 'skupina', 'TRIM(skupina) + \". sk.\"', 'rodal', 'skupina > \"1\"')";
    starts(pick).pick("seznam", "2. sk.");
    user.click("Vybrat");
    EXPECT_EQ(result, Value("22"));
    starts(pick).sees("3. sk.").press("ESC");
    // ESC gives empty text and does not leave the "22" of the pick before.
    EXPECT_EQ(result, Value(""));
}

TEST_F(Launchers, ConditionsOfAReportLookAtEachOther) {
    OpenF criteria{"podminky", conditions()};
    const auto addPart = [&](int part, const char* kind, const char* value) {
        // Qualified because the lambda hides the fixture's function of the same name.
        return Launchers::addPart(*criteria, 1, part, true, kind, value);
    };
    EXPECT_TRUE(addPart(1, "=", "sk"));
    EXPECT_TRUE(addPart(2, "SEZNAM", ""));
    // The part before is a list and not a single value, so this one is not offered. Its row stays
    // in the table all the same, and the picks below read its "FV".
    EXPECT_FALSE(addPart(3, "=", "FV"));

    // The last argument names the part whose value is the module: part 3 holds FV and gets a list,
    // while part 2 is empty and only brings the message.
    starts("VYBERJEDN('denik', 1, 'doklad', 3)").sees("01 - Faktury vydané").click("Vybrat");
    EXPECT_EQ(result, Value("01"));
    starts("VYBERJEDN('denik', 1, 'doklad', 2)").sees("zadání modulu").click("OK");
    addLocations({"B2"});
    starts("VYBERLOK('denik', 1, 'doklad', 1)").pick("seznam", "B2 - Sklad B2").click("Vybrat");
    EXPECT_EQ(result, Value("B2"));
    // Part 3 is FV, which has no locations to offer. The pick before gave B2, so the "01" is this
    // call's own answer.
    starts("VYBERLOK('denik', 1, 'doklad', 3)").sees("SK nebo VK").click("OK");
    EXPECT_EQ(result, Value("01"));
}

// A part after one that is not ticked, or that is a range, is not offered; empty bounds are let through as
// they are, an empty lower number takes the upper one, and a pick from nothing gives nothing.
TEST_F(Launchers, TheOtherBranchesOfConditionsRangesAndPicks) {
    OpenF criteria{"podminky", conditions()};
    const auto addPart = [&](int poradi, int part, bool ticked, const char* kind) {
        return Launchers::addPart(*criteria, poradi, part, ticked, kind);
    };
    // Each `poradi` is a criterion of its own, so the three cases do not see each other's parts.
    // Where the answer is dropped, the call only lays down the part before.
    addPart(1, 1, false, "=");
    EXPECT_FALSE(addPart(1, 2, true, "="));
    addPart(2, 1, true, "OD,DO");
    EXPECT_FALSE(addPart(2, 2, true, "="));
    EXPECT_TRUE(addPart(3, 2, false, "=")) << "a part without one before it";

    addHeader();
    // The validator completes the bounds in the vector itself, so they are read after it has
    // accepted. A refusal gives empty text, which differs from two empty bounds, shown as "..".
    const auto checked = [](const char* control, std::vector<Value> bounds) {
        return VObj({"SYMODS", control}, bounds) ? bounds[0].toDisplay() + ".." + bounds[1].toDisplay() : "";
    };
    EXPECT_EQ(checked("ODCISLA", {0, 0}), "0..0");
    EXPECT_EQ(checked("DOCISLA", {0, 5, 1}), "5..5");
    EXPECT_EQ(checked("DATUM", {Date(), Date()}), "..");

    starts("GENVYBER(8, 14, 'UCMKON01', '', 'skupina', 'skupina', 'skupina', 'skupina = \"X\"')")
        .press("ESC");
    EXPECT_EQ(result, Value(""));
}

TEST_F(Launchers, RangesAreCompletedOrRefused) {
    addHeader();
    ScriptedPrompter script;
    const auto checked = [](const char* control, std::vector<Value> bounds) {
        return VObj({"SYMODS", control}, bounds) ? bounds[0].toDisplay() + ".." + bounds[1].toDisplay() : "";
    };
    EXPECT_EQ(checked("ODCISLA", {5, 0}), "5..5");
    // One message for each refusal below, in this order: no document 7, 9 above 5, and the second
    // of March after the first.
    script.expect("neexistuje").expect("vyšší než").expect("pozdější než");
    EXPECT_EQ(checked("ODCISLA", {7, 5}), "");
    EXPECT_EQ(checked("DOCISLA", {9, 5, 1}), "");
    EXPECT_EQ(checked("DATUM", {Date(2026, 3, 2), Date(2026, 3, 1)}), "");
    const Value day = Date(2026, 3, 1);
    EXPECT_EQ(checked("DATUM", {Date(), day}), day.toDisplay() + ".." + day.toDisplay());

    locations().insert({{skjelo::lokace, "Z1"}, {skjelo::uzzamek, "I"}});
    // Location 01 passes, Z1 exists but is refused for its `uzzamek`, and Z2 does not exist.
    EXPECT_TRUE(evaluate("OVERSKLOK('01') .AND. !OVERSKLOK('Z1') .AND. !OVERSKLOK('Z2')").logical());
}

struct Generator : mainform {
    // Published under its name so that the summary can set it; it starts as false, so the true
    // seen below comes from the summary.
    Generator() { property("zobrsouhrn", zobrsouhrn); }
    bool zobrsouhrn = false;
};

struct Summary : sestsouhrn {
    // The alias `zdroj` must be open before a summary is created.
    explicit Summary(const QString& view) : sestsouhrn({.view = view, .source = "zdroj"}) {}
    using sestsouhrn::sortable;
};

TEST_F(Launchers, ASummaryIsOfferedOnlyForAViewWithNumbers) {
    const auto generator = Window::create<Generator>();
    const OpenF source{"zdroj", openTable(session().gpathf + "UCMKON01")};
    const auto summary = generator->createDetail<Summary>("gensouhrnobj", "UCMKON01");
    EXPECT_TRUE(generator->zobrsouhrn);
    ASSERT_EQ(summary->sortable.size(), 7);
    EXPECT_EQ(summary->sortable.back().caption, "Skupina");
    EXPECT_EQ(summary->sortable.back().width, 10);

    // The source is still UCMKON01, so it is the view alone that leaves nothing to sort and turns
    // the flag back to false.
    EXPECT_TRUE(generator->createDetail<Summary>("gensouhrnobj", "OBOBOR01")->sortable.empty());
    EXPECT_FALSE(generator->zobrsouhrn);
    generator->close();
}

} // namespace
} // namespace tavelorn

// The save hooks of the small code-list editors, each through its registered name on an editor of its own
// class: a key not filled in, a key that another row holds, and a row saved again under its own key.

#include "code_lists_test.h"
#include "codelists/editors/baseedit.h"
#include "codelists/editors/opening.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skjelo.h"
#include "handles/skkomo.h"
#include "handles/skkusy.h"
#include "handles/syerhl.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "handles/syrepo.h"
#include "handles/sysest.h"
#include "handles/sztypy.h"
#include "handles/sztypz.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/uckodz.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using Fields = std::vector<std::pair<QString, Value>>;

struct PlainEditor : baseedit {
    explicit PlainEditor(const EditorCall& call) : baseedit(call, "Editor", KeyCheck{}) {}
    Layout fields() override { return field("text"); }
};

struct SaveHookBindings : CodeListsTest {
    static Record filled(Record row, const Fields& fields) {
        for (const auto& [name, value] : fields)
            row.setValue(name, value);
        return row;
    }
    /// Stores a row and leaves the cursor on it.
    static Cursor stored(TableStem table, const Fields& fields) {
        Cursor rows = openTable(table);
        rows.insert(filled(rows.newRecord(), fields));
        return rows;
    }
    /// Runs the hook on an editor of the class that holds `fields`: a new row, or the row the cursor stands
    /// on.
    User& run(const QString& hook, const QString& className, Cursor table, bool isNew, const Fields& fields) {
        const auto held = std::make_shared<Cursor>(std::move(table));
        return user.start([=, this] {
            const auto editor = Window::create<PlainEditor>(EditorCall{.name = editorName(className),
                                                                       .table = std::move(*held),
                                                                       .isNew = isNew,
                                                                       .readOnly = !isNew});
            for (const auto& [name, value] : fields)
                editor->record().setValue(name, value);
            accepted = !registry().call(hook).isEmpty();
            zmena = editor->record().has("zmena") && editor->record().value("zmena").logical();
            editor->close();
        });
    }
    bool accepted = false;
    bool zmena = false;
};

struct Member {
    const char* hook;
    const char* editor;
    TableStem table;
    Fields key;          ///< a whole key, stored beforehand
    Fields otherKey;     ///< another whole key
    Fields partial;      ///< some key fields filled, others left empty
    bool partialRefused; ///< whether that counts as a key not filled in
    Fields rest = {};    ///< what the row needs besides its key to pass the further checks
};

// Each member looks its key up in the editor's table: a new row of a stored key is a duplicate, the stored
// row saved again under its own key is not, and another row moved onto that key is.
TEST_F(SaveHookBindings, EachMemberRefusesAnEmptyOrTakenKeyAndKeepsItsOwn) {
    const Date day(2026, 4, 1);
    const Member members[]{
        {"SavePop",
         "sypped",
         sypopu::table,
         {{"typ", "Q"}, {"poradi", 93}},
         {{"typ", "Q"}, {"poradi", 94}},
         {{"poradi", 93}},
         false},
        {"Saveerhl",
         "syehed",
         syerhl::table,
         {{"skupina", "QZKUS"}, {"cislo", 7}},
         {{"skupina", "QZKUS"}, {"cislo", 8}},
         {{"skupina", "QZKUS"}},
         false},
        {"Saveprav",
         "sypred",
         syprav::table,
         {{"modul", "QQ"}, {"cisl", "QCIS"}, {"pravo", "QPRAVO"}},
         {{"modul", "QQ"}, {"cisl", "QCIS"}, {"pravo", "QJINE"}},
         {{"pravo", "QPRAVO"}},
         false},
        {"Saverepo",
         "syreed",
         syrepo::table,
         {{"report", "QFAKT"}, {"modif", "1"}},
         {{"report", "QFAKT"}, {"modif", "2"}},
         {{"modif", "1"}},
         true},
        {"Savemeny", "ucmeed", ucmeny::table, {{"mena", "QEU"}}, {{"mena", "QUS"}}, {}, true},
        {"Savekurz",
         "uckued",
         uckurz::table,
         {{"mena", "QEU"}, {"datum", day}},
         {{"mena", "QEU"}, {"datum", Date(2026, 4, 2)}},
         {{"datum", day}},
         true},
        {"Savedphk",
         "ucdped",
         ucdphk::table,
         {{"dphkod", "QT1"}, {"cdphkod", "A"}},
         {{"dphkod", "QT1"}, {"cdphkod", "B"}},
         {{"cdphkod", "A"}},
         true},
        {"Savestre", "ucsted", ucstre::table, {{"stredisko", "QS1"}}, {{"stredisko", "QS2"}}, {}, true},
        {"Savetype", "uctyed", uctype::table, {{"ucetno", "Q311"}}, {{"ucetno", "Q321"}}, {}, true},
        {"Savekodz", "uckzed", uckodz::table, {{"kodz", "QZBOZI"}}, {{"kodz", "QMATER"}}, {}, true},
        {"Savekodp", "uckped", uckodp::table, {{"kodp", "QP1"}}, {{"kodp", "QP2"}}, {}, true},
        {"Saveproj", "ucpjed", ucproj::table, {{"projekt", "QPR1"}}, {{"projekt", "QPR2"}}, {}, true},
        {"Saveplat", "ucpled", ucplat::table, {{"platba", "QH"}}, {{"platba", "QP"}}, {}, true},
        {"Savedopr", "skdoed", skdopr::table, {{"doprava", "QPOSTA"}}, {{"doprava", "QPPL"}}, {}, true},
        {"Savekusy", "skksed", skkusy::table, {{"mjedn", "Qks"}}, {{"mjedn", "Qkg"}}, {}, true},
        {"Savekomo", "skkoed", skkomo::table, {{"komodita", "QKABEL"}}, {{"komodita", "QDRAT"}}, {}, true},
        {"Savejelo", "skjled", skjelo::table, {{"lokace", "Q1"}}, {{"lokace", "Q2"}}, {}, true},
        {"Savesest", "syseed", sysest::table, {{"sestkod", "QDENIK"}}, {{"sestkod", "QSALDO"}}, {}, true},
        {"Savesztypy", "sztyed", sztypy::table, {{"typ", "QTV"}}, {{"typ", "QPC"}}, {}, true},
        {"Savesztypz", "sztzed", sztypz::table, {{"zavada", "QZ1"}}, {{"zavada", "QZ2"}}, {}, true},
        {"Saveucvyka", "ucvyed", ucvyka::table, {{"vykaz", "QROZV"}}, {{"vykaz", "QVYSL"}}, {}, true},
        {"Saveucvypo",
         "ucvped",
         ucvypo::table,
         {{"vykaz", "QROZV"}, {"ucetno", "Q311"}, {"radek", 12}, {"sloupec", 1}},
         {{"vykaz", "QROZV"}, {"ucetno", "Q311"}, {"radek", 1}, {"sloupec", 21}},
         {},
         true},
        {"Savevkci",
         "vkczed",
         vkcisl::table,
         {{"kod", "QPRACE"}},
         {{"kod", "QMONTAZ"}},
         {},
         true,
         {{"kodz", "SLUZBY"}}},
        {"Saveskci",
         "skczed",
         skcisl::table,
         {{"kod", "QSROUB"}},
         {{"kod", "QMATICE"}},
         {},
         true,
         {{"kodz", "ZBOZI"}, {"mjedn", "ks"}}},
    };
    const QString empty = messageText("XXCISL", 1), taken = messageText("XXCISL", 2);
    for (const Member& m : members) {
        SCOPED_TRACE(m.hook);
        Fields whole = m.key, other = m.otherKey;
        whole.insert(whole.end(), m.rest.begin(), m.rest.end());
        other.insert(other.end(), m.rest.begin(), m.rest.end());
        Cursor own = stored(m.table, whole);
        Cursor another = stored(m.table, other);

        run(m.hook, m.editor, openTable(m.table), true, m.rest).sees(empty).click("OK");
        EXPECT_FALSE(accepted) << "no key";
        if (!m.partial.empty()) {
            Fields partial = m.partial;
            partial.insert(partial.end(), m.rest.begin(), m.rest.end());
            run(m.hook, m.editor, openTable(m.table), true, partial);
            if (m.partialRefused)
                user.sees(empty).click("OK");
            // Else only every key field empty counts as no key: this one is looked up, and is free.
            EXPECT_EQ(accepted, !m.partialRefused) << "part of the key";
        }
        run(m.hook, m.editor, openTable(m.table), true, whole).sees(taken).click("OK");
        EXPECT_FALSE(accepted) << "a new row of a stored key";
        run(m.hook, m.editor, std::move(own), false, {});
        EXPECT_TRUE(accepted) << "the stored row under its own key";
        run(m.hook, m.editor, std::move(another), false, m.key).sees(taken).click("OK");
        EXPECT_FALSE(accepted) << "another row moved onto the key";
    }
}

// A right definition that passes is marked changed, so that the base save writes it marked.
TEST_F(SaveHookBindings, ARightDefinitionThatPassesIsMarkedChanged) {
    run("Saveprav", "sypred", openTable(syprav::table), true,
        {{"modul", "SK"}, {"cisl", "CISL"}, {"pravo", "NOVE"}});
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(zmena);
}

// The item checks after the key: a work item without its posting group; a stock item without its posting
// group, then without its unit; a commodity that the commodities lack takes every code.
TEST_F(SaveHookBindings, ItemsNeedTheirPostingGroupThenTheirUnit) {
    run("Savevkci", "vkczed", openTable(vkcisl::table), true, {{"kod", "PRACE"}})
        .sees(messageText("XXCISL", 4))
        .click("OK");
    EXPECT_FALSE(accepted);
    run("Saveskci", "skczed", openTable(skcisl::table), true, {{"kod", "SROUB"}})
        .sees(messageText("XXCISL", 4))
        .click("OK");
    EXPECT_FALSE(accepted);
    run("Saveskci", "skczed", openTable(skcisl::table), true, {{"kod", "SROUB"}, {"kodz", "ZBOZI"}})
        .sees(messageText("XXCISL", 5))
        .click("OK");
    EXPECT_FALSE(accepted);
    firm.set("JINYKOD", true, {"SK", "CISL"});
    run("Saveskci", "skczed", openTable(skcisl::table), true,
        {{"kod", "SROUB"}, {"komodita", "NENI"}, {"kodz", "ZBOZI"}, {"mjedn", "ks"}});
    EXPECT_TRUE(accepted);
    // A commodity without a prefix matches every code, with or without the right.
    openTable(skkomo::table).insert({{skkomo::komodita, "VOLNA"}});
    run("Saveskci", "skczed", openTable(skcisl::table), true,
        {{"kod", "SROUB"}, {"komodita", "VOLNA"}, {"kodz", "ZBOZI"}, {"mjedn", "ks"}});
    EXPECT_TRUE(accepted);
}

// Kinds E and I of the preview show the text in a message box of their title, and the preview accepts.
TEST_F(SaveHookBindings, ThePreviewShowsEachKindInItsBox) {
    for (const auto& [kind, title] : {std::pair{"E", "Chyba"}, std::pair{"I", "Informace"}}) {
        SCOPED_TRACE(kind);
        user.start([&, kind] {
            const auto editor = Window::create<PlainEditor>(
                EditorCall{.name = editorName("syehed"), .table = openTable(syerhl::table), .isNew = true});
            editor->record().setValue("typ", kind).setValue("popis", "'Sklad ' + 'plný'");
            accepted = !registry().call("ErPreView").isEmpty();
            editor->close();
        });
        user.sees(QString(title) + " | Sklad plný").click("OK");
        EXPECT_TRUE(accepted);
    }
    // Another letter shows nothing and accepts.
    user.start([&] {
        const auto editor = Window::create<PlainEditor>(
            EditorCall{.name = editorName("syehed"), .table = openTable(syerhl::table), .isNew = true});
        editor->record().setValue("typ", "X").setValue("popis", "'Nic'");
        accepted = !registry().call("ErPreView").isEmpty();
        editor->close();
    });
    EXPECT_TRUE(accepted);
}

} // namespace
} // namespace tavelorn

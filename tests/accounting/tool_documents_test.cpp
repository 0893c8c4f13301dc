// The accounting document that each tool makes, a change of accounting into a chosen earlier document, and
// the re-posting routine called by its name without its document, card or group.

#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucmkon.h"
#include "platform/formula/registry.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class ToolDocuments : public testing::Test {
protected:
    ToolDocuments() {
        shell.logIn();
        unit("UC")
            .open(uckodm::table)
            .insert({{uckodm::kodm, "STROJE"},
                     {uckodm::typm, 1},
                     {uckodm::ucetpor, "022000"},
                     {uckodm::ucetopr, "082000"},
                     {uckodm::ucetodp, "551000"}});
    }
    Unit unit(const QString& module) const { return {session().firm(), module, "01"}; }
    DocumentNumber card(const Changes& changes) const {
        Cursor cards = openHeaders(unit("MA"));
        Record row = cards.newRecord().set({{ucmevi::popmaj, "Stroj"},
                                            {ucmevi::kodm, "STROJE"},
                                            {ucmevi::ucetpor, "022000"},
                                            {ucmevi::ucetopr, "082000"},
                                            {ucmevi::ucetodp, "551000"},
                                            {ucmevi::ucporobr, 120000_d}});
        return MainIns(cards, row.set(changes), WriteContext(unit("MA")))[ucmevi::doklad];
    }
    Record lastDocument() const {
        Cursor headers = openHeaders(unit("UD"));
        EXPECT_TRUE(headers.seekLast(Prefix{"UD01"}));
        return headers.record();
    }
    int lines() const { return unit("UC").open(uckohb::table).rowCount(); }
    /// The dates of the card's lines, in the order of the journal.
    QList<Date> datesOf(const DocumentNumber& number) const {
        QList<Date> dates;
        for (const Record& line : unit("UC").open(uckohb::table, "saldo").startingWith(number))
            dates << line[uckohb::datum];
        return dates;
    }
    void run(const QString& menu, const QString& date, const QString& module = {}) {
        user.choose("Účetnictví", menu).pick("udjednno", "01").type("dphdat", date);
        if (!module.isEmpty())
            user.pick("modul", module);
        user.click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
    }

    TestShell shell;
    User& user = shell.user;
};

// Each tool's new document carries its mark as partner code, its description, the entered date as its
// posting date, and is free again once the run ends.
TEST_F(ToolDocuments, EachToolsNewDocumentIsMarkedDatedAndLeftFree) {
    const struct {
        const char* menu;
        const char* module;
        const char* mark;
        const char* description;
    } tools[] = {
        {"Účetní odpisy majetku…", "", "ODPISY", "Účetní odpisy"},
        {"Změna účtování majetku…", "", "MAJETEK", "Změna účtování majetku"},
    };
    for (const auto& [menu, module, mark, description] : tools) {
        SCOPED_TRACE(menu);
        run(menu, "30.11.2026", module);
        const Record made = lastDocument();
        EXPECT_EQ(made[sypohb::prkod], mark);
        EXPECT_EQ(made[sypohb::popis], description);
        EXPECT_EQ(made[sypohb::phdat], Date(2026, 11, 30));
        EXPECT_EQ(made[sypohb::ajmeno], "") << "the run's lock is given back";
    }
    user.choose("Účetnictví", "Výpočet kurzových rozdílů…").pick("udjednno", "01").pick("modul", "FV");
    user.type("datum", "30.11.2026").click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
    const Record made = lastDocument();
    EXPECT_EQ(made[sypohb::prkod], "DOKURO");
    EXPECT_TRUE(made[sypohb::popis].startsWith("Výpočet kurzových rozdílů pro")) << made[sypohb::popis];
    EXPECT_TRUE(made[sypohb::popis].contains("FV"));
    EXPECT_EQ(made[sypohb::phdat], Date(2026, 11, 30));
    EXPECT_EQ(made[sypohb::ajmeno], "");
}

// With UCNADOKL each tool offers the documents that it made itself, and no other.
TEST_F(ToolDocuments, EachToolOffersOnlyItsOwnDocuments) {
    run("Účetní odpisy majetku…", "30.11.2026");
    const DocumentNumber depreciation = lastDocument()[sypohb::doklad];
    run("Změna účtování majetku…", "30.11.2026");
    const DocumentNumber change = lastDocument()[sypohb::doklad];
    shell.set("UCNADOKL", true, {"MA"});
    const auto offered = [&](const QString& menu) {
        user.choose("Účetnictví", menu).pick("udjednno", "01");
        QStringList documents;
        for (const QStringList& row : user.rows("uddoklad"))
            documents << (row.isEmpty() ? QString() : row.first().trimmed());
        user.press("ESC");
        if (user.isAsked(""))
            user.click("OK");
        return documents;
    };
    const QStringList ofDepreciation = offered("Účetní odpisy majetku…");
    EXPECT_TRUE(ofDepreciation.contains(depreciation.text()));
    EXPECT_FALSE(ofDepreciation.contains(change.text()));
    const QStringList ofChange = offered("Změna účtování majetku…");
    EXPECT_TRUE(ofChange.contains(change.text()));
    EXPECT_FALSE(ofChange.contains(depreciation.text()));
}

// A change of accounting into a document of an earlier change dates its lines with that document's date,
// not the date entered; a card without its accumulated depreciation account is left alone.
TEST_F(ToolDocuments, AChangeIntoAChosenDocumentTakesItsDate) {
    const DocumentNumber machine = card({});
    const DocumentNumber bare = card({{ucmevi::ucetopr, ""}});
    run("Změna účtování majetku…", "31.10.2026");
    const DocumentNumber earlier = lastDocument()[sypohb::doklad];
    Cursor groups = unit("UC").open(uckodm::table, "kodm");
    ASSERT_TRUE(groups.seek("STROJE"));
    groups.update({{uckodm::ucetpor, "022100"}});

    shell.set("UCNADOKL", true, {"MA"});
    user.choose("Účetnictví", "Změna účtování majetku…").pick("udjednno", "01").type("dphdat", "30.11.2026");
    user.type("uddoklad", earlier.text()).press("TAB");
    user.click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
    EXPECT_EQ(datesOf(machine), QList<Date>(4, Date(2026, 10, 31)));
    EXPECT_TRUE(datesOf(bare).isEmpty());
    EXPECT_EQ(lastDocument()[sypohb::doklad], earlier) << "no new document";
    EXPECT_EQ(lastDocument()[sypohb::phdat], Date(2026, 10, 31));
}

// The accounting run takes only a card of a group with depreciation that has both of its accounts.
TEST_F(ToolDocuments, TheAccountingRunTakesOnlyCardsThatCanBeDepreciated) {
    unit("UC").open(uckodm::table).insert({{uckodm::kodm, "NAJEM"}, {uckodm::typm, 4}});
    const Changes straight{{ucmevi::datuved, Date(2026, 1, 15)},
                           {ucmevi::datuodp, Date(2031, 1, 14)},
                           {ucmevi::zpodp, "LIN"},
                           {ucmevi::typodp, "M"}};
    const DocumentNumber taken = card(straight);
    Changes leased = straight, unaccounted = straight, unknown = straight;
    leased.push_back({ucmevi::kodm, "NAJEM"});
    unaccounted.push_back({ucmevi::ucetodp, ""});
    unknown.push_back({ucmevi::kodm, "NENI"});
    const std::vector<DocumentNumber> left{card(leased), card(unaccounted), card(unknown)};
    run("Účetní odpisy majetku…", "31.12.2026");
    const auto lastDepreciation = [&](const DocumentNumber& number) {
        Cursor row = unit("UC").open(ucmevi::table, "doklad");
        EXPECT_TRUE(row.seek(number));
        return Date(row[ucmevi::datlodp]);
    };
    EXPECT_EQ(lastDepreciation(taken), Date(2026, 12, 31));
    for (const DocumentNumber& number : left) {
        EXPECT_TRUE(lastDepreciation(number).isEmpty()) << number.text().toStdString();
        EXPECT_TRUE(datesOf(number).isEmpty());
    }
}

// Worked by hand: a card of 120 000 in use since 10 January, depreciated by the tax method at the first
// year's 20 %, lacks 24 000 - 30 000 = -6 000 at the year's end; the run posts that negative pair, without
// OPRNADAL both lines on the debit side: the depreciation -6 000 and the accumulated depreciation +6 000.
TEST_F(ToolDocuments, TooMuchPostedGivesANegativePair) {
    unit("UC").open(ucmkon::table).insert({{ucmkon::skupina, "9"}, {ucmkon::roprv, 20}, {ucmkon::rodal, 40}});
    const DocumentNumber machine = card({{ucmevi::datuved, Date(2026, 1, 10)},
                                         {ucmevi::typodp, "M"},
                                         {ucmevi::danzp, "ROV"},
                                         {ucmevi::dansk, "9"},
                                         {ucmevi::danupl, "PLN"},
                                         {ucmevi::datlodp, Date(2026, 11, 30)},
                                         {ucmevi::ucodp, 30000_d},
                                         {ucmevi::ucoprobr, -30000_d}});
    run("Účetní odpisy majetku…", "31.12.2026");
    const DocumentNumber document = lastDocument()[sypohb::doklad];
    QStringList pair;
    for (const Record& line : unit("UC").open(uckohb::table, "saldo").startingWith(machine))
        if (line[uckohb::doklad] == document)
            pair << QString("%1 %2").arg(
                QString(line[uckohb::ucetno]),
                (line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka]).toString(2));
    pair.sort();
    EXPECT_EQ(pair, (QStringList{"082000 6000.00", "551000 -6000.00"}));
}

// Worked by hand: 100 000 acquired, 40 000 of it disposed of, with 50 000 of tax depreciation before: the
// disposed share is 50 000 × 40 000 ÷ 100 000 = 20 000, the entry price 60 000 and the residual
// 60 000 - 50 000 + 20 000 = 30 000; a further year at 40 % takes 24 000, leaving 6 000.
TEST_F(ToolDocuments, TheTaxRunSharesTheOpeningDepreciationWithTheDisposal) {
    unit("UC").open(ucmkon::table).insert({{ucmkon::skupina, "9"}, {ucmkon::roprv, 20}, {ucmkon::rodal, 40}});
    const DocumentNumber machine = card({{ucmevi::ucporobr, 0_d},
                                         {ucmevi::ucporpoc, 100000_d},
                                         {ucmevi::ucporvyr, 40000_d},
                                         {ucmevi::datuved, Date(2024, 2, 1)},
                                         {ucmevi::danzp, "ROV"},
                                         {ucmevi::dansk, "9"},
                                         {ucmevi::danupl, "PLN"},
                                         {ucmevi::doprpoc, 50000_d}});
    user.choose("Účetnictví", "Daňové odpisy majetku…").type("dphdat", "31.12.2026");
    user.click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
    Cursor cards = unit("UC").open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.seek(machine));
    EXPECT_EQ(cards[ucmevi::dodp], 24000);
    EXPECT_EQ(cards[ucmevi::dopr], 24000);
    EXPECT_EQ(cards[ucmevi::doprvyr], 20000);
    Cursor history = unit("UC").open(ucmdhi::table, "doklad");
    ASSERT_TRUE(history.seek(machine));
    EXPECT_EQ(history[ucmdhi::rok], 2026);
    EXPECT_EQ(history[ucmdhi::dvstup], 60000);
    EXPECT_EQ(history[ucmdhi::dzust], 6000);
    EXPECT_EQ(history[ucmdhi::doprpoc], 50000);
    EXPECT_EQ(history[ucmdhi::doprvyr], 20000);
    EXPECT_EQ(history[ucmdhi::dodp], 24000);
}

// Without its document, its card or its group the re-posting writes nothing and answers true; a card
// without amounts gets its four lines of 0.
TEST_F(ToolDocuments, TheRePostingWithoutItsPiecesWritesNothing) {
    unit("UC")
        .open(uckodm::table)
        .insert({{uckodm::kodm, "DOPRAVA"},
                 {uckodm::typm, 1},
                 {uckodm::ucetpor, "022100"},
                 {uckodm::ucetopr, "082100"}});
    const DocumentNumber machine = card({{ucmevi::ucporobr, 0_d}});
    run("Změna účtování majetku…", "30.11.2026");
    const DocumentNumber document = lastDocument()[sypohb::doklad];
    const int before = lines();
    const auto repost = [](const DocumentNumber& doc, const DocumentNumber& asset, const QString& group) {
        return registry().call("PREUCTUJ_MAJETEK", {doc, asset, group, "", "", "", ""}).logical();
    };
    EXPECT_TRUE(repost(DocumentNumber("UD", "01", 999), machine, "DOPRAVA"));
    EXPECT_TRUE(repost(document, DocumentNumber("MA", "01", 999), "DOPRAVA"));
    EXPECT_TRUE(repost(document, machine, "NENI"));
    EXPECT_EQ(lines(), before);
    EXPECT_TRUE(repost(document, machine, "DOPRAVA"));
    EXPECT_EQ(lines(), before + 4);
    for (const Record& line : unit("UC").open(uckohb::table, "saldo").startingWith(machine))
        EXPECT_EQ(line[uckohb::castka], 0);
}

} // namespace
} // namespace tavelorn

#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/module.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A branch's invoices of unit FV01 arriving in the head office's unit FV01, which receives what FV01 sends.
class ImportedTextsAndItems : public testing::Test {
protected:
    ImportedTextsAndItems() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        branch.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
        office.addItem("A1");
        branch.addItem("A1");
    }

    QString sent(const QString& name, const DocumentNumber& only = {}) {
        const QString file = folder + "/" + name;
        exportDocuments(branch.unit("FV").firm(), {.document = only, .file = file});
        return file;
    }

    bool imported(const QString& file) { return registry().call("IMPORT", {file}).logical(); }

    /// The head office's copy of a branch document.
    Record copyOf(const DocumentNumber& document) const {
        Cursor headers = firm.unit("FV").open(sypohb::table, "exdoklad");
        return headers.seek(document) ? headers.record() : Record();
    }

    /// The head office's log of what it received of a document: file, version, sent, state, partner.
    QStringList receivedLog(const DocumentNumber& sender) const {
        QStringList rows;
        for (const Record& row : office.unit("FV").open(syeist::table, "cislopz").startingWith(sender))
            rows << row[syeist::soubor] + " " + row[syeist::verze].toString(0) +
                        (row[syeist::export_] ? " odeslán " : " přijat ") +
                        QString::number(int(row[syeist::stav])) + " " + row[syeist::prkod];
        return rows;
    }

    QString inFirmFolder(const QString& name) const { return session().gpathf + name; }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
};

// The invoice goes with two texts and then, changed, with none: the office's copy loses both.
TEST_F(ImportedTextsAndItems, ADocumentSentAgainWithoutTextsLosesThem) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    Cursor texts = branch.unit("FV").open(sydesc::table, "doklad");
    texts.insert({{sydesc::doklad, invoice}, {sydesc::typ, "A0"}, {sydesc::popis, "Úvod"}});
    texts.insert({{sydesc::doklad, invoice}, {sydesc::typ, "B0"}, {sydesc::popis, "Poznámka"}});
    branch.changeHeader(invoice, {{sypohb::pocopra, 1}});
    ASSERT_TRUE(imported(sent("S_TEXTY.EXP")));
    const DocumentNumber copy = copyOf(invoice)[sypohb::doklad];
    EXPECT_EQ(firm.unit("FV").open(sydesc::table, "doklad").startingWith(copy).count(), 2);

    while (texts.seek(invoice))
        texts.remove();
    branch.changeHeader(invoice, {{sypohb::pocopra, 2}});
    ASSERT_TRUE(imported(sent("BEZ_TEXTU.EXP")));
    EXPECT_EQ(firm.unit("FV").open(sydesc::table, "doklad").startingWith(copy).count(), 0);
}

// Items that the office does not know arrive on an invoice: the stock item is added to its list with the
// line's description, unit and VAT code; the work item too, unless the office blocks new work items. Then the
// line is logged (its code twice) and handed to the save, whose rules refuse an item missing from its list,
// so the invoice is not verified.
TEST_F(ImportedTextsAndItems, UnknownItemsAreAddedToTheListsUnlessNewWorkIsBlocked) {
    for (const bool blocked : {true, false}) {
        const QString stock = blocked ? "NOVY1" : "NOVY2";
        const QString work = blocked ? "PRACE1" : "PRACE2";
        branch.addItem(stock, {{skcisl::popis, "Nový výrobek"}, {skcisl::mjedn, "bal"}});
        branch.addWork(work, {{vkcisl::popis, "Montáž"}, {vkcisl::mjedn, "hod"}});
        const DocumentNumber invoice = branch.write("FV", {{stock, 2, 100}, {work, 3, 500}});
        firm.set("BLOKNEWVK", blocked, {.module = "SY"});
        if (blocked) {
            user.expect("Nepodařilo se přidat 01 " + work);
            user.expectInput("Nebyla nalezena v číselníku výkonů", std::nullopt); // the log, shown at the end
        }
        const QString file = sent(blocked ? "BLOK.EXP" : "VOLNO.EXP");
        const bool answer = imported(file);
        if (blocked)
            user.verify();
        EXPECT_EQ(answer, !blocked);
        const DocumentNumber copy = copyOf(invoice)[sypohb::doklad];
        QStringList codes;
        QString vatOfStock;
        for (const Record& item : firm.unit("FV").open(skuchb::table, "cislouc").startingWith(copy)) {
            codes << item[skuchb::kod];
            if (item[skuchb::kod] == stock)
                vatOfStock = item[skuchb::dphkod];
        }
        if (blocked) {
            EXPECT_THAT(codes, testing::ElementsAre(stock));
        } else {
            EXPECT_THAT(codes, testing::UnorderedElementsAre(stock, work));
        }

        Cursor stockList = firm.unit("FV").open(skcisl::table, "kod");
        ASSERT_TRUE(stockList.seek(stock)) << blocked;
        EXPECT_EQ(stockList[skcisl::popis], "Nový výrobek");
        EXPECT_EQ(stockList[skcisl::mjedn], "bal");
        EXPECT_EQ(stockList[skcisl::dphnak], vatOfStock);
        EXPECT_EQ(stockList[skcisl::dphprod], vatOfStock);

        Cursor workList = firm.unit("FV").open(vkcisl::table, "kod");
        EXPECT_EQ(workList.seek(work), !blocked);
        if (!blocked) {
            EXPECT_EQ(workList[vkcisl::popis], "Montáž");
            EXPECT_EQ(workList[vkcisl::mjedn], "hod");
        }
        const QString log =
            fileExists(inFirmFolder("IMPCHYBY.TXT")) ? readText(inFirmFolder("IMPCHYBY.TXT")) : "";
        EXPECT_EQ(log.contains("!!! Nebylo možno naimportovat položku " + work + " " + work +
                               ". Nebyla nalezena v číselníku výkonů."),
                  blocked)
            << log.toStdString();
    }
}

} // namespace
} // namespace tavelorn

#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/module.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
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
class ItemsNoLongerSent : public testing::Test {
protected:
    ItemsNoLongerSent() {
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

/// The live items of a document of the office: code and quantity.
QStringList liveItems(const Bookkeeper& books, const DocumentNumber& document) {
    QStringList rows;
    for (const Record& item : books.lines(document))
        rows << item.value("KOD").text().trimmed() + " " + item.value("MNOZ").number().toString(0);
    return rows;
}

// The office's invoice of A1 and B1 went out and comes back as a branch document with A1 alone: a document
// back where it was made loses none of its items.
TEST_F(ItemsNoLongerSent, ADocumentBackWhereItWasMadeLosesNoItem) {
    office.addItem("B1");
    const DocumentNumber own = office.write("FV", {{"A1", 5, 100}, {"B1", 2, 50}});
    office.changeUnit("FV", {{syjedn::export_, "1"}});
    exportDocuments(firm.database(), {.document = own, .file = folder + "/VEN.EXP"});
    const DocumentNumber there = branch.write("FV", {{"A1", 5, 100}});
    branch.changeHeader(there, {{sypohb::exdoklad, own}});

    EXPECT_TRUE(imported(sent("ZPET.EXP", there)));
    EXPECT_THAT(liveItems(office, own), testing::UnorderedElementsAre("A1 5", "B1 2"));
}

// A received order whose item the office has invoiced in part: the branch then drops the item and sends the
// order again. The office cannot cancel it: the item stays as it was and the import says why and fails.
TEST_F(ItemsNoLongerSent, AnOrderItemAlreadyInvoicedIsNeitherCancelledNorReduced) {
    branch.changeUnit("OP", {{syjedn::export_, "2"}, {syjedn::impkod, "OP"}});
    office.changeUnit("OP", {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}});
    branch.addItem("B1");
    office.addItem("B1");
    const DocumentNumber order = branch.write("OP", {{"A1", 4, 100}, {"B1", 2, 50}});
    branch.changeHeader(order, {{sypohb::pocopra, 1}});
    ASSERT_TRUE(imported(sent("OBJEDNAVKA.EXP", order)));
    Cursor received = firm.unit("OP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(received.seek(order));
    const DocumentNumber local = received[sypohb::doklad];
    office.invoice(local, {{.line = 0, .mnoz = 1}});

    ASSERT_TRUE(branch.cancel(order, 0));
    branch.changeHeader(order, {{sypohb::pocopra, 2}});
    user.expectInput("nebylo možno plně zrušit všechny položky", std::nullopt); // the log, shown at the end
    EXPECT_FALSE(imported(sent("BEZ_A1.EXP", order)));
    user.verify();
    EXPECT_THAT(liveItems(office, local), testing::UnorderedElementsAre("A1 4", "B1 2"));
    EXPECT_TRUE(readText(inFirmFolder("IMPCHYBY.TXT"))
                    .contains("U dokladu " + local.text() +
                              " nebylo možno plně zrušit všechny položky. Některé byly již vyfakturovány."));
}

} // namespace
} // namespace tavelorn

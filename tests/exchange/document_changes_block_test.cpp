// The block of document-table changes that the exchange server answers a client's journal request with: its
// eight tables in their order, and a condition of the exchange list that narrows one of them.

#include "exchange_server_fixture.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/syexci.h"
#include "handles/sypohb.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// The names of the row elements of the answer's DENIRET block, in order.
QStringList elementsOf(const QString& answer) {
    const qsizetype begin = answer.indexOf("<DENIRET="), end = answer.indexOf("</DENIRET>");
    if (begin < 0 || end < begin)
        return {"no DENIRET"};
    static const QRegularExpression element(R"(<([A-Z]{6}) ([^>]*)/>)");
    QStringList names;
    for (const QRegularExpressionMatch& match : element.globalMatch(answer.mid(begin, end - begin)))
        names << match.captured(1);
    return names;
}

class DocumentChangesBlock : public ExchangeServer {
protected:
    DocumentChangesBlock() {
        for (Cursor settings = openTable("DATA\\SYEXCI00"); settings.top();)
            settings.remove(asSupplied());
    }

    QString changesSince(const QString& since) {
        std::unique_ptr<ExchangeClient> eva = client("EVA");
        return fetch(*eva, send(*eva, messageDeclaration + "\r\n<DENIAKT=\"" + since + "\"/>"));
    }

    const DateTime reference{Date(2026, 3, 16), 9, 0, 0};
    const DateTime changed = reference + 60;
};

// One row changed after the reference in each of the eight tables, written in the reverse of their order, and
// one changed before it in each: the block names the eight by their stems in its own order.
TEST_F(DocumentChangesBlock, TheEightTablesComeInTheirOrderEachNamedByItsStem) {
    const DocumentNumber number("FV0100000001");
    const auto rows = [&](const DateTime& when, const QString& code) {
        openTable("DATA\\SKZBHB01").insert({{skzbhb::cislozb, code}, {skzbhb::datopra, when}}, asSupplied());
        openTable("DATA\\SKSTSC01")
            .insert({{skstsc::lokace, "01"},
                     {skstsc::kod, code},
                     {skstsc::scislo, "S1"},
                     {skstsc::datopra, when}},
                    asSupplied());
        openTable("DATA\\SKSTLO01")
            .insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::datopra, when}}, asSupplied());
        openTable("DATA\\SYDESC01")
            .insert({{sydesc::doklad, number}, {sydesc::typ, code.left(2)}, {sydesc::datopra, when}},
                    asSupplied());
        openTable("DATA\\SKROHB01").insert({{skrohb::cisloro, code}, {skrohb::datopra, when}}, asSupplied());
        openTable("DATA\\SKUCHB01")
            .insert({{skuchb::cislouc, number.itemKey(code == "B1" ? 1 : 2)}, {skuchb::datopra, when}},
                    asSupplied());
        openTable("DATA\\SKPZHB01").insert({{skpzhb::cislopr, code}, {skpzhb::datopra, when}}, asSupplied());
        openTable("DATA\\SYPOHB01")
            .insert({{sypohb::doklad, DocumentNumber(code == "B1" ? "FV0100000001" : "FV0100000002")},
                     {sypohb::datopra, when}},
                    asSupplied());
    };
    rows(changed, "B1");
    rows(reference - 60, "B0");
    EXPECT_THAT(elementsOf(changesSince("16.03.2026 09:00:00")),
                ElementsAre("SYPOHB", "SKPZHB", "SKUCHB", "SKROHB", "SYDESC", "SKSTLO", "SKSTSC", "SKZBHB"));
}

// The exchange list narrows the invoice items to stock items; the first of its rows for the table holds, not
// the next one of another set.
TEST_F(DocumentChangesBlock, TheConditionOfTheTablesFirstListRowNarrowsItsRows) {
    openTable("DATA\\SYEXCI00")
        .insert({{syexci::soubor, "SKUCHB01"}, {syexci::import, "SKUCHB"}, {syexci::exppodm, "TYP == 'SK'"}},
                asSupplied());
    openTable("DATA\\SYEXCI00")
        .insert({{syexci::soubor, "SKUCHB02"}, {syexci::import, "SKUCHB"}, {syexci::exppodm, ".T."}},
                asSupplied());
    const DocumentNumber number("FV0100000001");
    for (const auto& [line, type] : std::vector<std::pair<int, QString>>{{1, "SK"}, {2, "VK"}, {3, "SK"}})
        openTable("DATA\\SKUCHB01")
            .insert(
                {{skuchb::cislouc, number.itemKey(line)}, {skuchb::typ, type}, {skuchb::datopra, changed}},
                asSupplied());
    openTable("DATA\\SYPOHB01").insert({{sypohb::doklad, number}, {sypohb::datopra, changed}}, asSupplied());
    const QString answer = changesSince("16.03.2026 09:00:00");
    EXPECT_THAT(elementsOf(answer), ElementsAre("SYPOHB", "SKUCHB", "SKUCHB"));
    QStringList items = rowsOf(answer, "DENIRET");
    items.removeIf([](const QString& row) { return !row.startsWith("SKUCHB"); });
    EXPECT_THAT(items, ElementsAre("SKUCHB FV010000000100000001", "SKUCHB FV010000000100000003"))
        << answer.toStdString();
}

} // namespace
} // namespace tavelorn

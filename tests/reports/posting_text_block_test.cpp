// The posting of one document as a block of text and the quantity that a document delivers, as report layouts
// ask for them per printed document, over rows written straight into the store.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class PostingTextBlock : public testing::Test {
protected:
    static Unit journal() { return {session().firm(), "UD", "01"}; }

    DocumentNumber document() const {
        return openHeaders(journal()).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 5)}},
                                             WriteContext(journal()))[sypohb::doklad];
    }

    void line(const DocumentNumber& document, const QString& account, bool debit, Decimal amount,
              const QString& cause = "B", bool cancelled = false) const {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 3, 5)},
                     {uckohb::castka, amount},
                     {uckohb::saldo, document},
                     {uckohb::projekt, "ZAK-1"},
                     {uckohb::zruseno, cancelled}},
                    WriteContext(journal()));
    }

    static QStringList block(const std::vector<Value>& arguments) {
        QStringList rows = registry().call("GENKONTTXTBLOK", arguments).text().split("\r\n");
        EXPECT_EQ(rows.back(), "") << "every line ends with CR LF";
        rows.removeLast();
        return rows;
    }

    const TestFirm firm{{registerRules, registerReports}};
};

const QString heading =
    "Doklad       Datum      Č.účtu     Pár.symbol   Stř. Projekt                MD            DAL";
const QString rule(100, u'-');

TEST_F(PostingTextBlock, ADocumentWithoutLinesGivesTheFrameWithBlankTotals) {
    const DocumentNumber empty = document();
    const DocumentNumber other = document();
    line(other, "311", true, 100);
    workAreas::add("zdroj", journal().open(uckohb::table));
    workAreas::select("zdroj");
    EXPECT_THAT(block({empty.text()}), ElementsAre(heading, rule, rule, QString(64 + 29, u' ')));
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
}

/// An amount of a thousand million does not fit the picture of 14 characters; whatever the block then shows,
/// it must not show another number: either the whole amount or a filler that shows no digit.
TEST_F(PostingTextBlock, AnAmountBeyondThePictureIsNeverShownAsAnotherNumber) {
    const DocumentNumber posted = document();
    line(posted, "311", true, 1000000000);
    line(posted, "604", false, 1000000000);
    const QStringList rows = block({posted.text()});
    ASSERT_EQ(rows.size(), 6);
    for (const QString& row : {rows[2], rows[3], rows[5]}) {
        const QString amounts = row.mid(64).simplified();
        const bool whole = amounts.contains("1 000 000 000,00");
        const bool filler = !amounts.isEmpty() && !amounts.contains(QRegularExpression("[0-9]"));
        EXPECT_TRUE(whole || filler) << row.toStdString();
    }
}

TEST_F(PostingTextBlock, EachSwitchLeavesOutItsOwnLinesAndCancelledOnesNeverCount) {
    const DocumentNumber posted = document();
    line(posted, "311", true, 1000);
    line(posted, "604", false, 1000);
    line(posted, "504", true, 70, "C");
    line(posted, "132", false, 70, "C");
    line(posted, "395", false, 0);
    line(posted, "311", true, 5000, "B", true); // cancelled
    const QString number = posted.text();
    // The lines in the journal's order within the document, each with what stands in its amount columns;
    // the totals last.
    const auto amounts = [](const QStringList& rows) {
        QStringList all;
        for (const QString& row : rows.mid(2, rows.size() - 4))
            all << row.mid(24, 10).trimmed() + ":" + row.mid(64).trimmed();
        all.sort();
        all << "=" + rows.back().mid(64).simplified();
        return all;
    };
    // The document's own number and pairing symbol head each line, the project in its ten characters.
    const QStringList all = block({number});
    ASSERT_EQ(all.size(), 9);
    const QString heads =
        number.leftJustified(12) + " 05.03.2026 %1 " + number.leftJustified(12) + "      ZAK-1      ";
    const auto row = [&](const QString& account) {
        for (const QString& each : all)
            if (each.startsWith(heads.arg(account.leftJustified(10))))
                return each.mid(64);
        return QString("missing");
    };
    // The debit in the first column, the credit in the second.
    EXPECT_EQ(row("311"), "      1 000,00" + QString(15, u' '));
    EXPECT_EQ(row("604"), QString(15, u' ') + "      1 000,00");
    EXPECT_THAT(amounts(all), ElementsAre("132:70,00", "311:1 000,00", "395:", "504:70,00", "604:1 000,00",
                                          "=1 070,00 1 070,00"));
    EXPECT_THAT(amounts(block({number, true})),
                ElementsAre("311:1 000,00", "395:", "604:1 000,00", "=1 000,00 1 000,00"));
    EXPECT_THAT(amounts(block({number, false, true})),
                ElementsAre("132:70,00", "311:1 000,00", "504:70,00", "604:1 000,00", "=1 070,00 1 070,00"));
}

TEST(DeliveredQuantity, OfADocumentByLocationAndItem) {
    // The delivery rows as they stand, without the rules that check them.
    const TestFirm firm{{registerReports}};
    const Unit stock = firm.unit("SK");
    Cursor deliveries = stock.open(skzbhb::table);
    const auto delivery = [&](const QString& key, const QString& location, const QString& code,
                              Decimal quantity) {
        deliveries.insert({{skzbhb::cislozb, key},
                           {skzbhb::lokace, location},
                           {skzbhb::kod, code},
                           {skzbhb::mnoz, quantity}});
    };
    delivery("DL0120260001"
             "00000001",
             "01", "A1", 3);
    delivery("DL0120260001"
             "00000002",
             "01", "A1", Decimal::fromScaled(25, 1));
    delivery("DL0120260001"
             "00000003",
             "02", "A1", 7); // another location
    delivery("DL0120260001"
             "00000004",
             "01", "A10", 9); // another item
    delivery("dl0120260001"
             "00000005",
             "01", "A1", 40); // cancelled: its key in small letters
    delivery("DL0120260002"
             "00000001",
             "01", "A1", 11); // another document
    workAreas::add("zdroj", stock.open(skzbhb::table));
    workAreas::select("zdroj");
    struct Case {
        QString location, code;
        Decimal quantity;
    };
    const std::vector<Case> cases{
        {"01", "A1", Decimal::fromScaled(55, 1)}, {"02", "A1", 7}, {"01", "A10", 9}, {"02", "A10", 0}};
    for (const Case& each : cases)
        EXPECT_EQ(
            registry().call("SUMKOD", {each.location, each.code, QString("DL0120260001")}).as<Decimal>(),
            each.quantity)
            << each.location.toStdString() << " " << each.code.toStdString();
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
}

} // namespace
} // namespace tavelorn

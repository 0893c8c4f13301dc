#include "core/messages.h"
#include "documents/details/component_rows.h"
#include "documents/details/component_window.h"
#include "documents/framework/edited_document.h"
#include "handles/skkomp.h"
#include "handles/skuchb.h"
#include "support/books_test.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

using namespace skkomp;

const LineKeys line{.cislouc = "FV01ZZZZZZZZ00000001"};

/// The components of an invoice line, of which goods are 2 × 100 and 1 × 50.
class Components : public BooksTest {
protected:
    Components() {
        document.newCopies();
        addRow("SK", 2, 100);
        addRow("SK", 1, 50);
    }

    void addRow(const QString& type, Decimal quantity, Decimal price) {
        copy().insert({{cislouc, line.cislouc}, {typ, type}, {kod, "A1"}, {mnoz, quantity}, {djcena, price}});
    }

    Cursor& copy() { return *document.components(); }

    ComponentEntry entry(const Changes& row, Value puvodni = Value()) {
        Record made = copy().newRecord();
        made.set({{cislouc, line.cislouc}, {typ, "SK"}});
        made.set(row);
        return {.unit = document.unit(),
                .header = document.header(),
                .row = made,
                .puvodni = puvodni,
                .line = line};
    }

    EditedDocument document{books.unit("FV")};
};

TEST_F(Components, APriceChangePricesTheComponentByItsRule) {
    struct Case {
        Changes row;
        FieldHandle changed;
        Decimal dcena;
        Decimal djcena;
    };
    const Case cases[]{
        {{{mnoz, 2_d}, {djcena, 150_d}, {slevtyp, true}, {slevproc, 10_d}}, slevtyp, 270, 150},
        {{{mnoz, 2_d}, {djcena, 150_d}, {slevtyp, false}, {slevproc, 10_d}}, slevproc, 300, 150},
        {{{typ, "VK"}, {mnoz, 1_d}, {cenatyp, true}, {cenaproc, 5_d}}, cenatyp, 12.5_d, 12.5_d},
        {{{typ, "VK"}, {mnoz, 1_d}, {cenatyp, true}, {cenaproc, 5_d}, {slevtyp, true}, {slevproc, 20_d}},
         slevtyp,
         10,
         10},
        // Back to a plain price, from the share's price that had its discount taken off already.
        {{{typ, "VK"}, {mnoz, 1_d}, {djcena, 10_d}, {slevtyp, true}, {slevproc, 20_d}}, cenatyp, 8, 10},
    };
    for (const Case& c : cases) {
        ComponentEntry made = entry(c.row, 99);
        EXPECT_TRUE(repriceComponent(made, copy(), c.changed));
        EXPECT_EQ(made.row[dcena], c.dcena) << c.changed.name().toStdString();
        EXPECT_EQ(made.row[djcena], c.djcena);
        EXPECT_EQ(made.puvodni, made.row.value(c.changed.name()));
    }
}

TEST_F(Components, AShareIsOfTheGoodsBeforeTheirDiscounts) {
    copy().update({{slevtyp, true}, {slevproc, 50_d}}); // the last row of goods
    ComponentEntry made = entry({{typ, "VK"}, {mnoz, 1_d}, {cenatyp, true}, {cenaproc, 5_d}});
    EXPECT_TRUE(checkComponentShare(made, copy()));
    EXPECT_EQ(made.row[dcena], 12.5_d);
}

TEST_F(Components, AComponentNeedsAKnownCodeAndAPositiveQuantity) {
    QString offered;
    ComponentEntry made = entry({{kod, "X9"}});
    EXPECT_FALSE(
        checkComponentCode(made, copy(), [&](ComponentEntry&, const QString& type, const QString& typed) {
            offered = type + " " + typed;
        }));
    EXPECT_EQ(offered, "SK X9");
    EXPECT_EQ(user.notices().back(), messageText("POLOZKY", 23));

    made = entry({{kod, "A2"}, {mnoz, 5_d}, {slevtyp, true}, {slevproc, 3_d}});
    EXPECT_TRUE(checkComponentCode(made, copy()));
    EXPECT_EQ(made.row[mnoz], 1_d);
    EXPECT_FALSE(made.row[slevtyp]);
    EXPECT_EQ(made.row[dcena], made.row[djcena]);
    EXPECT_EQ(made.puvodni, Value("A2"));

    made.row.set(mnoz, 0_d);
    EXPECT_FALSE(checkComponentQuantity(made, copy()));
    EXPECT_EQ(user.notices().back(), messageText("POLOZKY", 57));
}

struct ComponentWindow : WindowsTest {
    ComponentWindow() {
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().editace = true;
        document().newCopies();
        Record item = document().items().newRecord();
        key = document().nextItemKey();
        item.set(skuchb::cislouc, key).set(skuchb::typ, "SK").set(skuchb::kod, "A1").set(skuchb::mnoz, 1_d);
        document().addItem(item);
    }
    QString key;
};

TEST_F(ComponentWindow, AComponentIsTypedAndSaved) {
    openDetail([this](DetailsTestDocument& window) {
        window.createDetail<polrozkl>("kompobj", key, false)->show();
    });
    user.type("kod", "A2").type("mnoz", "0").press("ENTER");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 57));
    user.type("mnoz", "3").type("djcena", "40").click("Ulož").pictureOfWindow("/tmp/windows_polrozkl.png");
    const std::vector<Record> rows = document().components()->clone().all().records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][kod], "A2");
    EXPECT_EQ(rows[0][cislouc], key);
    EXPECT_EQ(rows[0][dcena], 120_d);
    EXPECT_EQ(user.text("celkem"), "120,00");
}

} // namespace
} // namespace tavelorn

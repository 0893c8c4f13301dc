/*
 * Checks the rules for moving an order line's quantity between the levels ordered, reserved,
 * blocked and permitted. `entry()` prepares a line with a typed value, and `checkLevel` accepts or
 * refuses it, changing the item and `puvodni` when it accepts. Tests that pass `moved` look at the
 * limits alone; those that leave it out also let the quantities, serial numbers and free stock
 * take part. The last test checks `checkDeliveredQuantity`, where a changed quantity is balanced
 * by the delivered one.
 */
#include "core/messages.h"
#include "documents/details/reservation_levels.h"
#include "documents/framework/edited_document.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// An order of 10 pieces of A1, of which 3 are delivered, with 20 pieces in stock.
class LevelHooks : public BooksTest {
protected:
    LevelHooks() {
        books.write("FP", {{"A1", 20, 100}});
        order = books.write("OP", {{"A1", 10, 100}});
    }

    // Makes the state just after typing: the changes in `item` go in first, then `puvodni` takes
    // the old value of the level, and the typed one is set last. Setting it earlier would make old
    // and new equal, and there would be no change to check. With 3 of 10 delivered, 7 are left.
    LevelEntry entry(Level level, Decimal typed, const Changes& item = {}) {
        Record row = books.request(order);
        row.set({{skpzhb::dodano, 3_d},
                 {skpzhb::mnpovo, 0_d},
                 {skpzhb::mnblok, 0_d},
                 {skpzhb::mnreze, 0_d},
                 {skpzhb::mnobje, 0_d}});
        row.set(item);
        LevelEntry made{.unit = books.unit("OP"), .item = row, .puvodni = row[field(level)]};
        made.item.set(field(level), typed);
        return made;
    }

    // Ties each level to its column, so that `entry()` can read and set whichever level a case
    // names.
    static Field<Decimal> field(Level level) {
        switch (level) {
        case Level::Obje: return skpzhb::mnobje;
        case Level::Reze: return skpzhb::mnreze;
        case Level::Blok: return skpzhb::mnblok;
        case Level::Povo: return skpzhb::mnpovo;
        }
        return skpzhb::mnpovo;
    }

    // Takes the place of the step that moves the quantities and agrees to everything, so a refusal
    // can come only from the checks around it.
    static bool moved(LevelEntry&, Level, Decimal) { return true; }

    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().back(); }

    DocumentNumber order;
};

TEST_F(LevelHooks, ALevelStaysWithinWhatIsLeftToDeliverAndInvoice) {
    struct Case {
        Level level;
        Decimal typed;
        Changes item;
        int refusal;
    };
    // Left to deliver are 10 − 3 = 7: 7 passes, while 7.001 and 8 get message 27, and a negative
    // level 28. With 5 invoiced, 10 − 5 = 5 are left to invoice, so blocking 6 gets message 29
    // although it is below 7.
    const Case cases[]{
        {Level::Reze, 7, {}, 0},
        {Level::Reze, 7.001_d, {}, 27},
        {Level::Obje, -1, {}, 28},
        {Level::Blok, 6, {{skpzhb::mnozuc, 5_d}}, 29},
        {Level::Blok, 5, {{skpzhb::mnozuc, 5_d}}, 0},
        {Level::Povo, 8, {}, 27},
    };
    for (const Case& c : cases) {
        LevelEntry made = entry(c.level, c.typed, c.item);
        EXPECT_EQ(checkLevel(made, c.level, moved), c.refusal == 0) << levelCode(c.level).toStdString();
        if (c.refusal) {
            EXPECT_EQ(lastNotice(), messageText("POLOZKY", c.refusal));
        } else {
            EXPECT_EQ(made.puvodni, c.typed) << "the next change is measured from the accepted value";
        }
    }
}

TEST_F(LevelHooks, AProductionModuleMayGoBeyondTheInvoicedQuantity) {
    LevelEntry made = entry(Level::Blok, 6, {{skpzhb::mnozuc, 5_d}});
    // The same 6 against 5 left to invoice that the unit OP refuses with message 29.
    made.unit = books.unit("VY");
    EXPECT_TRUE(checkLevel(made, Level::Blok, moved));
}

TEST_F(LevelHooks, AProductIsPermittedOnlyOnceItsComponentsAreDelivered) {
    books.addItem("P");
    // `hlav` marks the line as the product; the A1 line written beside it further down is its
    // component, with nothing delivered yet.
    const Line product{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}};
    // The typed 1 against the old 0 is a real raise of the permitted level, which is what brings
    // the components into question.
    const auto permitting = [&](const DocumentNumber& document) {
        Record head = books.request(document);
        LevelEntry made{.unit = books.unit("VY"), .item = head, .puvodni = 0_d};
        made.item.set(skpzhb::mnpovo, 1_d);
        return checkLevel(made, Level::Povo, moved);
    };
    EXPECT_TRUE(permitting(books.write("VY", {product}))) << "a product without components";
    user.expect(messageText("POLOZKY", 70));
    EXPECT_FALSE(permitting(books.write("VY", {product, {"A1", 10}})));
}

TEST_F(LevelHooks, AProductWithOpenComponentsMayBePermittedNothingAndAnUnstoredOneNothingElse) {
    books.addItem("P");
    const Line product{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}};
    Record head = books.request(books.write("VY", {product, {"A1", 10}}));
    // Here the old value is 1 and the new one 0. The components are as open as before, but a
    // lowered level is not held up by them, and no message is expected.
    LevelEntry made{.unit = books.unit("VY"), .item = head, .puvodni = 1_d};
    made.item.set(skpzhb::mnpovo, 0_d);
    EXPECT_TRUE(checkLevel(made, Level::Povo, moved)) << "taking a permission back is no permission";

    // A production order that is not stored has no row to tell that its components are delivered.
    ASSERT_NE(head[skpzhb::cislopz].left(12), QString("VY0199999999"));
    head.set(skpzhb::cislopz, "VY0199999999" + head[skpzhb::cislopz].mid(12));
    made = LevelEntry{.unit = books.unit("VY"), .item = head, .puvodni = 0_d};
    made.item.set(skpzhb::mnpovo, 1_d);
    user.expect(messageText("POLOZKY", 70));
    EXPECT_FALSE(checkLevel(made, Level::Povo, moved));
}

TEST_F(LevelHooks, PermittingMoreThanIsLeftMayRaiseTheQuantity) {
    // With this setting, a permitted quantity above what is left leads to a question instead of a
    // refusal.
    firm.set("NADCELKMN", true, {"OP"});
    user.expect(messageText("POLOZKY", 103), Answer::Ok);
    LevelEntry made = entry(Level::Povo, 12);
    EXPECT_TRUE(checkLevel(made, Level::Povo, moved));
    // OK raises the quantity to what is delivered and permitted together, 3 + 12 = 15. Cancel
    // refuses the level and leaves the 10.
    EXPECT_EQ(made.item[skpzhb::mnoz], 15_d);

    user.expect(messageText("POLOZKY", 103), Answer::Cancel);
    made = entry(Level::Povo, 12);
    EXPECT_FALSE(checkLevel(made, Level::Povo, moved));
    EXPECT_EQ(made.item[skpzhb::mnoz], 10_d);
}

TEST_F(LevelHooks, ARaisedLevelTakesFromTheLowerOnesAndALoweredOneGivesToTheNext) {
    // The raise from 0 to 5 takes all 4 reserved and then 1 of the 3 ordered. 5 + 2 = 7 is just
    // what is left to deliver, so nothing remains without a level.
    LevelEntry made = entry(Level::Povo, 5, {{skpzhb::mnreze, 4_d}, {skpzhb::mnobje, 3_d}});
    ASSERT_TRUE(checkLevel(made, Level::Povo));
    EXPECT_EQ(made.item[skpzhb::mnreze], 0_d);
    EXPECT_EQ(made.item[skpzhb::mnobje], 2_d);
    EXPECT_EQ(withoutLevel(made.item), 0_d);

    // The same entry goes on, since the accepted check has moved `puvodni` to 5. Lowering to 1
    // frees 4, which go to the blocked level and not back to where they came from.
    made.item.set(skpzhb::mnpovo, 1_d);
    ASSERT_TRUE(checkLevel(made, Level::Povo));
    EXPECT_EQ(made.item[skpzhb::mnblok], 4_d);
    EXPECT_EQ(withoutLevel(made.item), 0_d);
}

TEST_F(LevelHooks, PermittingMarksTheLinesUninvoicedSerialNumbers) {
    EditedDocument document(books.unit("OP"));
    document.newCopies();
    Cursor& serials = *document.serialNumbers();
    const QString line = books.request(order)[skpzhb::cislopz];
    serials.insert({{skschb::cislopz, line}, {skschb::scislo, "S1"}});
    // S2 carries an invoice number, so it must stay unmarked throughout, even while 2 pieces are
    // permitted.
    serials.insert({{skschb::cislopz, line}, {skschb::scislo, "S2"}, {skschb::cislouc, "FV0100000001"}});
    const auto marks = [&] {
        QStringList shown;
        for (const Record& row : serials.clone().all())
            shown << row[skschb::scislo] + "=" + row[skschb::urrez];
        return shown;
    };

    LevelEntry made = entry(Level::Povo, 2);
    made.serials = &serials;
    ASSERT_TRUE(checkLevel(made, Level::Povo));
    EXPECT_EQ(marks(), QStringList({"S1=P", "S2="}));

    made.item.set(skpzhb::mnpovo, 1_d);
    ASSERT_TRUE(checkLevel(made, Level::Povo));
    EXPECT_EQ(marks(), QStringList({"S1=P", "S2="})) << "what stays permitted keeps its numbers";

    // Only when nothing is permitted any more does S1 lose its mark; going from 2 to 1 left it.
    made.item.set(skpzhb::mnpovo, 0_d);
    ASSERT_TRUE(checkLevel(made, Level::Povo));
    EXPECT_EQ(marks(), QStringList({"S1=", "S2="}));
}

TEST_F(LevelHooks, PermittingNeedsFreeStockAndAStoredItem) {
    // 7 is exactly what is left to deliver, so the limit does not refuse it and the free stock
    // decides.
    LevelEntry made = entry(Level::Povo, 7);
    made.item.set(skpzhb::lokace, "02"); // nothing is there
    user.expect("Volná zásoba zboží na lokaci nepokryje zadané množství: volných je jen 0 ks.");
    EXPECT_FALSE(checkLevel(made, Level::Povo));

    const std::size_t before = user.notices().size();
    made = entry(Level::Povo, 7);
    // No stored row has this key. The number of notices is taken beforehand, because the refusal
    // for stock has already left one.
    made.item.set(skpzhb::cislopz, "OP01ZZZZZZZZ00000009");
    EXPECT_FALSE(checkLevel(made, Level::Povo));
    EXPECT_EQ(user.notices().size(), before) << "an item not yet stored is refused without a word";
}

TEST_F(LevelHooks, TheDeliveredQuantityFollowsTheQuantity) {
    struct Case {
        Decimal mnoz;
        bool accepted;
        Decimal dodano;
    };
    // Every case starts from a quantity of 5 with 2 delivered, and `dodano` moves against the
    // change: 7 gives 2 − 2 = 0, 3 gives 2 + 2 = 4. 8 would give −1 and is refused with message
    // 32, the negative quantity with 33. A refusal leaves `dodano` and `puvodni` as they were.
    for (const Case& c : {Case{7, true, 0}, Case{8, false, 2}, Case{3, true, 4}, Case{-1, false, 2}}) {
        Record item = books.request(order);
        item.set(skpzhb::dodano, 2_d).set(skpzhb::mnoz, c.mnoz);
        Decimal puvodni = 5;
        EXPECT_EQ(checkDeliveredQuantity(item, puvodni), c.accepted) << c.mnoz.toString().toStdString();
        EXPECT_EQ(item[skpzhb::dodano], c.dodano);
        EXPECT_EQ(puvodni, c.accepted ? c.mnoz : 5_d);
    }
    EXPECT_EQ(user.notices().mid(user.notices().size() - 2),
              QStringList({messageText("POLOZKY", 32), messageText("POLOZKY", 33)}));
}

} // namespace
} // namespace tavelorn

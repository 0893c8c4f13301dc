/*
 * Drives two real cursors over one table through thousands of random moves, writes and changes of
 * view, and does the same to two plain models, which must agree after each round. The models share
 * one vector of rows, as the cursors share one table, so a write through one cursor is expected to
 * show through the other. `move` and `write` pick an action by a random number and apply it to
 * both sides, while `changeView` changes order, direction and filter.
 */
#include "stock_fixture.h"

#include <random>

namespace tavelorn {
namespace {

/// A cursor as plainly as it can be written: it sorts all rows for every move.
struct ModelCursor {
    struct Entry {
        QString code;
        bool deleted = false;
    };
    using Place = std::pair<QString, int>;

    // Held by reference: both models look at the fixture's rows, where record n is at index n − 1.
    std::vector<Entry>& rows;
    bool keyed = true;
    bool descending = false;
    bool withDeleted = false;
    QString lowest = "A";
    // The key and number where the model stands. The key is kept as it was on arrival, even if the
    // row's code changes later; number 0 means no row.
    Place place{};

    int number() const { return place.second; }
    // Without a key each place gets the same text, so the pairs sort by record number alone. With
    // one, equal codes are still told apart by number.
    Place placeOf(int row) const { return {keyed && row ? padded(rows[row - 1].code, 4) : "", row}; }

    std::vector<Place> shown(bool backwards) const {
        std::vector<Place> places;
        for (int row = 1; row <= std::ssize(rows); ++row) {
            if ((withDeleted || !rows[row - 1].deleted) && rows[row - 1].code >= lowest)
                places.push_back(placeOf(row));
        }
        std::ranges::sort(places);
        // Going backwards through a descending order is ascending again, so the places are
        // reversed only when exactly one of the two holds.
        if (backwards != descending)
            std::ranges::reverse(places);
        return places;
    }

    bool find(
        bool backwards, const std::function<bool(const Place&)>& wanted = [](auto&) { return true; }) {
        const std::vector<Place> places = shown(backwards);
        const auto found = std::ranges::find_if(places, wanted);
        place = found == places.end() ? Place() : *found;
        return number() != 0;
    }

    bool step(bool backwards) {
        // From the end a step back reaches the last row, and a step forward stays where it is.
        if (!number())
            return backwards && find(true);
        const Place from = place;
        const bool moved = find(backwards, [&](const Place& each) {
            // The row left behind is passed over by number, because its code may have changed. Row
            // 1 reached as A and rewritten to C would otherwise turn up again as a later row.
            return each.second != from.second && (backwards != descending ? each < from : each > from);
        });
        // Stepping back past the first row stays on the first, while stepping forward past the
        // last leaves the place empty, as `find` set it.
        if (!moved && backwards)
            find(false);
        return moved;
    }
};

struct Trial {
    bool inMemory;
    unsigned seed;
};

class RandomCursors : public StockFixture, public testing::WithParamInterface<Trial> {
protected:
    int below(int limit) { return static_cast<int>(random() % limit); }
    // Gives a letter A to F with nothing, 1 or 2 after it, so 4000 rounds bring many equal codes
    // and codes that begin with another.
    QString anyCode() { return QChar('A' + below(6)) + QString(below(2), QChar('1' + below(2))); }

    void move(Cursor& real, ModelCursor& model) {
        const QString code = anyCode();
        const auto hasCode = [&](const ModelCursor::Place& each) { return each.first == padded(code, 4); };
        // Choices 12 and 13 are seeks, which need a key, so they are left out when the model has
        // none.
        const int choice = below(model.keyed ? 14 : 12);
        if (choice < 9) {
            const bool backwards = choice < 3;
            ASSERT_EQ(backwards ? real.previous() : real.next(), model.step(backwards));
        } else if (choice < 11) {
            ASSERT_EQ(choice == 9 ? real.top() : real.bottom(), model.find(choice != 9));
        } else if (choice == 11) {
            // The limit is one more than the row count, so 0 is drawn too and must be answered
            // with false.
            model.place = model.placeOf(below(int(rows.size()) + 1));
            ASSERT_EQ(real.goTo(model.number()), model.number() != 0);
        } else {
            ASSERT_EQ(choice == 12 ? real.seek(code) : real.seekLast(code),
                      model.find(choice != 12, hasCode));
        }
    }

    void write(Cursor& real, ModelCursor& model) {
        const QString code = anyCode();
        // Without a current row nothing can be changed or removed, so it inserts.
        const int choice = model.number() ? below(6) : 0;
        if (choice == 0) {
            real.insert({{kod, code}});
            rows.push_back({code});
            model.place = model.placeOf(int(rows.size()));
        } else if (choice < 3) {
            real.update({{kod, code}});
            // The place keeps the old key on purpose: the next step goes on from where the row
            // used to be.
            rows[model.number() - 1].code = code;
        } else if (choice < 5) {
            choice == 3 ? real.remove() : real.recall();
            rows[model.number() - 1].deleted = choice == 3;
        } else {
            // Never committed, so the writes through the clone are rolled back at the end of the
            // block. The model is left alone, and the real cursor must come out unchanged.
            const Transaction undone(real.database());
            Cursor other = real.clone();
            other.update({{kod, code}});
            other.insert({{kod, code}});
            other.top();
        }
    }

    void changeView(Cursor& real, ModelCursor& model) {
        const QString tag = std::array{"", "KOD", "OWN"}[below(3)];
        model.descending = below(2);
        model.withDeleted = below(2);
        model.lowest = QChar('A' + below(3));
        model.keyed = !tag.isEmpty();
        // A new order needs the key of the row as it is now; if the tag stays, the key kept from
        // arrival goes on counting.
        if (tag != real.order().tag)
            model.place = model.placeOf(model.number());
        real.orderBy(tag, model.descending ? Direction::Descending : Direction::Ascending)
            .showDeleted(model.withDeleted)
            .setFilter(Formula("kod >= lowest").with("lowest", model.lowest));
    }

    std::mt19937 random{GetParam().seed};
    std::vector<ModelCursor::Entry> rows;
};

TEST_P(RandomCursors, DoWhatAPlainModelDoes) {
    Database::temporary().create(stockDefinition());
    Database& database = GetParam().inMemory ? Database::temporary() : data;
    const Transaction oneWaitForTheDisk(database);
    std::array cursors{database.open("SKSTAV01"), database.open("SKSTAV01")};
    std::array models{ModelCursor{rows}, ModelCursor{rows}};
    for (Cursor& cursor : cursors)
        cursor.addIndex("own", "kod").top();

    // A failed ASSERT inside `move` leaves only that function, so the loop has to look for
    // failures itself.
    for (int round = 0; round < 4000 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const int which = below(2);
        const int choice = below(20);
        if (choice < 15)
            move(cursors[which], models[which]);
        else if (choice < 19)
            write(cursors[which], models[which]);
        else
            changeView(cursors[which], models[which]);

        // Just one cursor is looked at, so the other may go unread for several rounds while rows
        // change beneath it.
        const int checked = below(2);
        const int number = models[checked].number();
        ASSERT_EQ(cursors[checked].recordNumber(), number);
        ASSERT_EQ(cursors[checked][kod], number ? rows[number - 1].code : "");
        ASSERT_EQ(cursors[checked].isDeleted(), number && rows[number - 1].deleted);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, RandomCursors,
                         testing::Values(Trial{false, 1}, Trial{false, 2}, Trial{true, 3}, Trial{true, 4}));

} // namespace
} // namespace tavelorn

/*
 * Does random appends, updates, structure changes and nested transactions to a store and to a
 * plain list in memory, and compares the two after each step. Trial works out a change on a copy
 * of its Model first, which tells whether the store has to accept or refuse it. Open transactions
 * are a stack of such copies, as deep as the store's own nesting. All draws come from one seeded
 * generator, so a seed and a step repeat a failure.
 */
#include "platform/storage/store_fixture.h"

#include <random>

namespace tavelorn {
namespace {

/// A table as a plain list, with keys from the formula evaluator. A transaction is a copy of it.
struct Model {
    TableDefinition definition = goodsTable();
    std::vector<StoredRow> rows;

    static Key keyOf(const TagDefinition& tag, const StoredRow& row) {
        return KeyFormula::ofValue(Formula(tag.key).evaluate(row.record));
    }

    // Deleted rows may share a key, and each tag has a set of its own, so equal keys under two
    // tags do not clash.
    bool hasDuplicates() const {
        for (const TagDefinition& tag : definition.tags) {
            std::set<Key> keys;
            for (const StoredRow& row : rows) {
                if (tag.isUnique() && !row.deleted && !keys.insert(keyOf(tag, row)).second)
                    return true;
            }
        }
        return false;
    }

    // Without a tag the keys stay empty, as they are in rows, so the order is that of the numbers;
    // the iterator is then end() and is not dereferenced.
    std::vector<StoredRow> read(const RowRequest& request) const {
        const auto tag = std::ranges::find(definition.tags, request.tag, &TagDefinition::name);
        const auto precedes = [&](const auto& a, const auto& b) {
            // Equal keys are ordered by number, and backwards turns both round: (A,1), (A,2),
            // (B,3) become (B,3), (A,2), (A,1). The comparison is strict, so the row at the after
            // position is itself left out.
            const auto first = std::tie(a.key, a.number), second = std::tie(b.key, b.number);
            return request.backwards ? second < first : first < second;
        };
        std::vector<StoredRow> found;
        for (StoredRow row : rows) {
            if (!request.tag.isEmpty())
                row.key = keyOf(*tag, row);
            if ((request.withDeleted || !row.deleted) &&
                (request.tag.isEmpty() || request.range.contains(row.key)) &&
                (!request.after || precedes(*request.after, row)))
                found.push_back(row);
        }
        std::ranges::sort(found, precedes);
        found.resize(std::min<std::size_t>(found.size(), request.limit));
        return found;
    }
};

bool areSame(const std::vector<StoredRow>& first, const std::vector<StoredRow>& second) {
    return std::ranges::equal(first, second, [](const StoredRow& a, const StoredRow& b) {
        return a.number == b.number && a.deleted == b.deleted && a.key == b.key && a.record == b.record;
    });
}

/// Does the same random things to a store and to the model.
class Trial {
public:
    Trial(Store& store, unsigned seed) : store_(store), random_(seed) {}

    void step() {
        const Model before = model_;
        const std::uint64_t version = store_.version("ZBOZI");
        act();
        // Checked one way only: a changed model needs a new version, after a rollback too, but an
        // unchanged one may have either.
        if (before.definition != model_.definition || !areSame(before.rows, model_.rows)) {
            ASSERT_NE(store_.version("ZBOZI"), version);
        }
        ASSERT_EQ(store_.transactionDepth(), std::ssize(saved_));
        ASSERT_EQ(store_.shape("ZBOZI")->definition(), model_.definition);
        ASSERT_EQ(store_.rowCount("ZBOZI"), std::ssize(model_.rows));
        for (int i = 0; i < 3; ++i) {
            const RowRequest request = anyRequest();
            ASSERT_TRUE(areSame(store_.read("ZBOZI", request), model_.read(request)))
                << "by tag " << request.tag;
        }
    }

    void finish() {
        while (!saved_.empty())
            endTransaction(true);
        // The test's 3000 steps append at most 3000 rows, so this limit cuts nothing off.
        const RowRequest all{.limit = 10'000, .withDeleted = true};
        ASSERT_TRUE(areSame(store_.read("ZBOZI", all), model_.rows));
    }

private:
    // Of 200 draws 60 append, 90 update, 20 begin, 22 end a transaction, 7 alter and 1 empties the
    // table. An empty model is always appended to, as update needs a row to pick. With four
    // transactions open, 150 to 169 end one instead; with none open, 170 to 191 do nothing.
    void act() {
        const int choice = below(200);
        if (choice < 60 || model_.rows.empty()) {
            append();
        } else if (choice < 150) {
            update();
        } else if (choice < 170 && saved_.size() < 4) {
            store_.begin({.durable = false});
            saved_.push_back(model_);
        } else if (choice < 192 && !saved_.empty()) {
            endTransaction(oneIn(2));
        } else if (choice == 199) {
            store_.empty("ZBOZI");
            model_.rows.clear();
        } else if (choice >= 192) {
            alter();
        }
    }

    /// The store must refuse exactly the changes that would give the model a duplicate key.
    void attempt(Model changed, const std::function<void()>& write) {
        // Inside an open transaction the write runs bare, and a refusal there must leave the
        // transaction's earlier changes standing, since model_ still holds them.
        const auto quickly = [&] {
            saved_.empty() ? inTransaction(store_, write, {.durable = false}) : write();
        };
        if (changed.hasDuplicates()) {
            EXPECT_THAT(quickly, failsAs(Reason::DuplicateKey));
        } else {
            quickly();
            model_ = std::move(changed);
        }
    }

    void append() {
        Model changed = model_;
        // Deleting only flags a row, so numbers run from 1 without gaps: after 4 rows comes 5.
        const StoredRow row{static_cast<int>(changed.rows.size()) + 1, oneIn(8), anyRecord()};
        changed.rows.push_back(row);
        attempt(changed, [&] { EXPECT_EQ(store_.append("ZBOZI", row.record, row.deleted), row.number); });
    }

    void update() {
        Model changed = model_;
        StoredRow& row = changed.rows[below(std::ssize(changed.rows))];
        // Turns the flag round, so a deleted row can also come back and meet a key taken
        // meanwhile.
        row.deleted ^= oneIn(3);
        const Record source = anyRecord();
        for (int field = 0; field < source.structure().size(); ++field) {
            if (oneIn(3))
                row.record.setAt(field, source.at(field));
        }
        // attempt gets a copy of changed, so row still refers to a live one when the write runs.
        attempt(changed, [&] { store_.update("ZBOZI", store_.fetch("ZBOZI", row.number).value(), row); });
    }

    void alter() {
        // Starts from goodsTable(), not the present definition, so an earlier alter's tags and
        // DATUM go unless drawn again, and the first field can narrow as well as widen.
        Model changed{goodsTable(), model_.rows};
        auto& [name, fields, tags, free] = changed.definition;
        fields[0].width += below(3);
        tags[0].kind = oneIn(2) ? TagKind::Candidate : TagKind::Regular;
        tags.push_back({"STAV", oneIn(2) ? "STAV" : "UPPER(SKUPINA)+STR(STAV,6,1)+TRIM(KOD)"});
        if (oneIn(2)) {
            fields.insert(fields.begin() + below(4), FieldDefinition::parse("DATUM", "D"));
            tags.push_back({"DATUM", oneIn(2) ? "DATUM" : "DTOS(DATUM)+SKUPINA"});
        }
        const SharedStructure structure = Structure::of(fields);
        // Rows take the new structure before the check for duplicates, because the tags' formulas
        // may name the new field.
        for (StoredRow& row : changed.rows)
            row.record = Record(structure).copyFrom(row.record);
        attempt(changed, [&] { store_.alter(changed.definition); });
    }

    // A commit drops only the innermost copy. After a commit at depth 2, a rollback at depth 1
    // therefore undoes both levels.
    void endTransaction(bool commits) {
        if (commits) {
            store_.commit();
        } else {
            store_.rollback();
            model_ = saved_.back();
        }
        saved_.pop_back();
    }

    /// From few values, so that keys often meet.
    Record anyRecord() {
        Record record(Structure::of(model_.definition.fields));
        // STAV is one of nine values from -11 to 11; some, such as 2.75, have more decimals than
        // STR(STAV,6,1) shows.
        record.set(kod, anyText(3)).set(skupina, anyText(1)).set(stav, Decimal(below(9) - 4) * 2.75_d);
        record.setValue("POPIS", trimmedRight(anyText(20)));
        if (record.has("DATUM"))
            record.setValue("DATUM", Date(2026, 1, below(4)));
        return record;
    }

    QString anyText(int longest) {
        QString text;
        for (int length = below(longest + 1); length > 0; --length)
            text += QStringView(u" Aač˙")[below(5)];
        return text;
    }

    // The ends of the range are drawn apart, so it may be empty or reversed. The after position
    // need not be a row's: its number runs from 0 to two past the last.
    RowRequest anyRequest() {
        RowRequest request{.backwards = oneIn(2), .limit = 1 + below(12), .withDeleted = oneIn(2)};
        const std::vector<TagDefinition>& tags = model_.definition.tags;
        const TagDefinition* tag = oneIn(5) ? nullptr : &tags[below(std::ssize(tags))];
        const auto anyKey = [&] {
            const Key key = tag ? Model::keyOf(*tag, {.record = anyRecord()}) : Key();
            return oneIn(4) ? key.left(below(3)) : key;
        };
        if (tag)
            request.tag = tag->name;
        if (oneIn(4))
            request.range = KeyRange::startingWith(anyKey());
        if (oneIn(4))
            request.range.from = anyKey();
        if (oneIn(4))
            request.range.before = anyKey();
        if (oneIn(2))
            request.after = RowPosition{anyKey(), below(std::ssize(model_.rows) + 3)};
        return request;
    }

    // Needs a count above 0. A plain remainder draws the same from a seed with every standard
    // library, which std::uniform_int_distribution does not promise.
    int below(std::ptrdiff_t count) { return static_cast<int>(random_() % count); }
    bool oneIn(int count) { return below(count) == 0; }

    Store& store_;
    std::mt19937 random_;
    Model model_;
    std::vector<Model> saved_;
};

class RandomUse : public StoreFixture {};
INSTANTIATE_TEST_SUITE_P(, RandomUse, testing::ValuesIn(storeKinds()), testing::PrintToStringParamName());

TEST_P(RandomUse, MatchesTheModel) {
    // For a longer hunt: --gtest_shuffle --gtest_repeat=100 --gtest_random_seed=<any>
    const unsigned seed =
        GTEST_FLAG_GET(random_seed) != 0 ? testing::UnitTest::GetInstance()->random_seed() : 1;
    Trial trial(*store, seed);
    // An ASSERT in step returns only from step, so the loop has to be stopped here.
    for (int step = 0; step < 3000; ++step)
        ASSERT_NO_FATAL_FAILURE(trial.step()) << "seed " << seed << ", step " << step;
    trial.finish();
}

} // namespace
} // namespace tavelorn

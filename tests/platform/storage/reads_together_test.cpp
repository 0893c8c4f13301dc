/*
 * Checks that reads asked in one call answer as the same reads asked singly, and that they notice
 * a table altered or dropped over another connection. The fixture's store makes the changes and
 * other does the reading, so what other knows of a table can be out of date. The results are
 * compared as strings of codes.
 */
#include "platform/storage/postgres/postgres_store.h"
#include "platform/storage/store_fixture.h"

namespace tavelorn {
namespace {

/// Two connections to one store, whose reads are asked together.
class ReadsTogether : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A skip in the base SetUp returns only from there; without this check the lines below
        // would still run.
        if (IsSkipped())
            return;
        other = openStore("data");
        for (const QString code : {"A", "B", "C"})
            addGoods(*store, code, "G");
        TableDefinition second = goodsTable();
        second.name = "DALSI";
        store->create(second);
        store->append("DALSI", store->shape("DALSI")->newRecord().set(kod, "D"));
    }

    // No rows give an empty string, so each read keeps its place in the list of answers.
    static QString codesOf(const std::vector<StoredRow>& rows) {
        QStringList codes;
        for (const StoredRow& row : rows)
            codes << row.record[kod].trimmed();
        return codes.join(' ');
    }

    /// What the reads answer, one by one and together, and the round trips that asking together took.
    std::pair<QStringList, QStringList> answers(Store& reader, const std::vector<TableRead>& reads,
                                                std::int64_t* roundTrips = nullptr) {
        // The single reads go first, so whatever the reader asks only on first meeting a table is
        // not counted as a round trip of readTogether.
        QStringList alone, together;
        for (const TableRead& read : reads)
            alone << codesOf(reader.read(read.table, read.request));
        const std::int64_t start = serverRoundTrips();
        for (const std::vector<StoredRow>& rows : reader.readTogether(reads))
            together << codesOf(rows);
        if (roundTrips)
            *roundTrips = serverRoundTrips() - start;
        return {alone, together};
    }

    std::unique_ptr<Store> other;
};
INSTANTIATE_TEST_SUITE_P(, ReadsTogether, testing::ValuesIn(sharedStoreKinds()),
                         testing::PrintToStringParamName());

TEST_P(ReadsTogether, AnswerAsReadsOneByOneAndOnTheServerInOneRoundTrip) {
    // In the third read all rows share one group, so their numbers decide, backwards: C, then B,
    // where the limit of 2 stops.
    const std::vector<TableRead> reads{
        {"ZBOZI", {.tag = "KOD", .range = KeyRange::startingWith("B"), .limit = 5}},
        {"ZBOZI", {.tag = "KOD", .range = KeyRange::startingWith("X"), .limit = 1}},
        {"ZBOZI", {.tag = "SKUPINA", .backwards = true, .limit = 2}},
        {"ZBOZI", {.limit = 10, .withDeleted = true}},
        {"DALSI", {.tag = "KOD", .limit = 5}}};
    std::int64_t roundTrips = 0;
    const auto [alone, together] = answers(*other, reads, &roundTrips);
    EXPECT_EQ(together, alone);
    EXPECT_EQ(together, (QStringList{"B", "", "C B", "A B C", "D"}));
    if (GetParam().name == "Postgres") {
        EXPECT_EQ(roundTrips, 1);
    }
}

/// A table that another connection has altered or dropped since this one last read it.
TEST_P(ReadsTogether, FollowAStructureChangedElsewhere) {
    const std::vector<TableRead> reads{{"ZBOZI", {.tag = "KOD", .limit = 5}}, {"DALSI", {.limit = 5}}};
    // Has other read both tables before they change, so that it has an earlier structure to go by.
    EXPECT_EQ(answers(*other, reads).second, (QStringList{"A B C", "D"}));

    TableDefinition wider = goodsTable();
    wider.fields.push_back(FieldDefinition::parse("CENA", "N 8,2"));
    store->alter(wider);
    addGoods(*store, "E");
    EXPECT_EQ(answers(*other, reads).second, (QStringList{"A B C E", "D"}));

    store->drop("DALSI");
    // One dropped table fails the whole call, although ZBOZI is still there.
    EXPECT_THAT([&] { other->readTogether(reads); }, failsAs(Reason::NoTable));
}

} // namespace
} // namespace tavelorn

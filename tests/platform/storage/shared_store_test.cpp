#include "platform/storage/store_fixture.h"

namespace tavelorn {
namespace {

/// Two connections to one store.
class SharedStore : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        if (!IsSkipped())
            other = openStore("data");
    }

    std::unique_ptr<Store> other;
};
INSTANTIATE_TEST_SUITE_P(, SharedStore, testing::ValuesIn(sharedStoreKinds()),
                         testing::PrintToStringParamName());

TEST_P(SharedStore, OthersSeeAWriteOnceItIsCommitted) {
    addGoods(*store, "A");
    addGoods(*store, "B");
    EXPECT_EQ(codes(*other, {.limit = 1}), "A"); // a read that stops early must not hold on to this state

    store->begin();
    addGoods(*store, "C");
    EXPECT_EQ(codes(*other), "A B");
    const std::uint64_t version = other->version("ZBOZI");
    store->commit();

    EXPECT_EQ(codes(*other), "A B C");
    other->begin();
    EXPECT_NE(other->version("ZBOZI"), version);
}

TEST_P(SharedStore, ASnapshotIgnoresLaterCommits) {
    addGoods(*store, "A");
    other->withSnapshot([&] {
        addGoods(*store, "B");
        store->drop("ZBOZI");
        EXPECT_EQ(codes(*other), "A");
        EXPECT_THAT([&] { other->begin(); }, failsAs(Reason::Other));
    });
    EXPECT_THAT([&] { codes(*other); }, failsAs(Reason::NoTable));
}

TEST_P(SharedStore, AReadNoticesAnotherStructure) {
    addGoods(*store, "A", "12");
    const RowRequest used{.tag = "KOD"};
    const RowRequest fresh{.tag = "KOD", .backwards = true};
    TableDefinition definition = goodsTable();
    for (const RowRequest& request : {used, fresh}) {
        other->read("ZBOZI", used);
        const std::uint64_t version = other->version("ZBOZI");
        definition.fields[0].width += 1; // the old statement would still run
        store->alter(definition);
        other->tableNames();

        EXPECT_EQ(other->read("ZBOZI", request).at(0).record.structure().fields(), definition.fields);
        EXPECT_NE(other->version("ZBOZI"), version);
    }

    definition.fields.erase(definition.fields.begin() + 1);
    definition.tags.pop_back();
    store->alter(definition);
    EXPECT_FALSE(other->fetch("ZBOZI", 1)->record.has(skupina));

    definition.tags.push_back({"NOVY", "STAV"});
    store->alter(definition);
    EXPECT_EQ(codes(*other, {.tag = "NOVY"}), "A");
}

TEST_P(SharedStore, AWriteNoticesAnotherStructure) {
    const Record old = other->shape("ZBOZI")->newRecord().set(kod, "A");
    TableDefinition definition = goodsTable();
    definition.tags.push_back({"NOVY", "STAV"});
    store->alter(definition);
    other->append("ZBOZI", old);
    EXPECT_EQ(codes(*store, {.tag = "NOVY"}), "A");

    definition.fields[0].width = 2;
    store->alter(definition);
    EXPECT_THAT([&] { other->append("ZBOZI", old); }, failsAs(Reason::Other, "strukturu"));
}

TEST_P(SharedStore, NewTablesAreNoticedAndOthersKeepTheirShapes) {
    const SharedShape shape = other->shape("ZBOZI");
    EXPECT_EQ(other->shape("JINA"), nullptr);
    store->create(goodsTable().named("JINA"));
    EXPECT_NE(other->shape("JINA"), nullptr);
    EXPECT_EQ(other->shape("ZBOZI"), shape);
}

TEST_P(SharedStore, LocksAreCounted) {
    ASSERT_TRUE(store->tryLock("ZBOZI", 1) && store->tryLock("ZBOZI", 1) && store->tryLockTable("ZBOZI"));
    EXPECT_FALSE(other->tryLock("ZBOZI", 2));
    store->unlockTable("ZBOZI");
    store->unlock("ZBOZI", 1);
    store->unlock("ZBOZI", 3);
    EXPECT_FALSE(other->tryLockTable("ZBOZI"));
    EXPECT_FALSE(other->tryLock("ZBOZI", 1));

    store->unlock("ZBOZI", 1);
    EXPECT_TRUE(store->tryLockTable("ZBOZI")) << "a refused lock leaves nothing behind";
    store->unlockTable("ZBOZI");
    EXPECT_TRUE(other->tryLock("ZBOZI", 1));
}

TEST_P(SharedStore, ASignOfLifeIsSeenByOthersAndEndsWithItsStore) {
    ASSERT_TRUE(store->tryHoldSign("_PRIHL01"));
    EXPECT_TRUE(other->signLives("_PRIHL01"));
    EXPECT_FALSE(other->tryHoldSign("_PRIHL01"));
    EXPECT_TRUE(store->signLives("_PRIHL01")) << "the other's look has left it held";
    ASSERT_TRUE(other->tryHoldSign("_PRIHL02"));
    EXPECT_TRUE(store->signLives("_PRIHL02"));

    other->releaseSign("_PRIHL02");
    EXPECT_FALSE(store->signLives("_PRIHL02"));
    store.reset();
    EXPECT_FALSE(other->signLives("_PRIHL01"));
    EXPECT_TRUE(other->tryHoldSign("_PRIHL01"));
}

} // namespace
} // namespace tavelorn

/*
 * Supplies the kinds of store under test, the table ZBOZI with its helpers, and the fixture that
 * creates a store for each test. A kind bundles a name, a factory and a check of whether it can
 * run here; SetUp() asks the check before it calls the factory. The helpers work on any Store, so
 * the same steps can go through either of two connections.
 */
#include "platform/storage/store_fixture.h"

#include "support/plain_server.h"

#include <QFile>

namespace tavelorn {

std::optional<QString> testServer() {
    QFile address(TAVELORN_TEST_SERVER "/connection");
    if (!address.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Trimmed because a line end in the file would otherwise become part of the address.
    return QString::fromUtf8(address.readAll()).trimmed();
}

std::vector<StoreKind> storeKinds() {
    // Asked by SetUp() when a test runs and not when the list is built, so a missing server shows
    // as skipped tests with a reason.
    const auto noServer = [] {
        return testServer() ? QString()
                            : QString("No test server in " TAVELORN_TEST_SERVER ": ctest starts one, or "
                                      "tools/test-server start " TAVELORN_TEST_SERVER);
    };
    return {
        {"Memory", [](const QString&) { return makeMemoryStore(); }},
        {"Sqlite", [](const QString& folder) { return createStore(folder); }, true},
        {"Postgres",
         [](const QString& folder) {
             allowPlainServerHere();
             // value() would throw without a server; the absence check keeps this from being
             // reached.
             return createServerStore(folder, testServer().value());
         },
         true, noServer},
    };
}

void StoreFixture::SetUp() {
    if (const QString absence = GetParam().absence(); !absence.isEmpty())
        GTEST_SKIP() << absence.toStdString();
    store = GetParam().create("DATA\\");
    store->create(goodsTable());
}

std::vector<StoreKind> sharedStoreKinds() {
    std::vector<StoreKind> kinds = storeKinds();
    std::erase_if(kinds, [](const StoreKind& kind) { return !kind.isShared; });
    return kinds;
}

// GoogleTest makes test names from this, so the names must be unique and consist of letters,
// digits or underscores.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// The order matters to the tests: they use field 0 as KOD, field 1 as SKUPINA and tag 1 as
// SKUPINA.
TableDefinition goodsTable() {
    return {"ZBOZI",
            {FieldDefinition::parse("KOD", "C 6"), FieldDefinition::parse("SKUPINA", "C 2"),
             FieldDefinition::parse("STAV", "N 10,2"), FieldDefinition::parse("POPIS", "M")},
            {{"KOD", "KOD", TagKind::Primary}, {"SKUPINA", "SKUPINA"}}};
}

RecordNumber addGoods(Store& store, const QString& code, const QString& group, bool deleted) {
    return store.append("ZBOZI", store.shape("ZBOZI")->newRecord().set(kod, code).set(skupina, group),
                        deleted);
}

void changeGoods(Store& store, RecordNumber number, const std::function<void(StoredRow&)>& change) {
    // Reading and writing share one transaction, so no other connection can change the row in
    // between. A number without a row makes value() throw.
    inTransaction(store, [&] {
        const StoredRow stored = store.fetch("ZBOZI", number).value();
        StoredRow changed = stored;
        change(changed);
        store.update("ZBOZI", stored, changed);
    });
}

// The limit of 100 belongs to the default request only; a caller who passes a request has to set
// its own.
QString codes(Store& store, RowRequest request, const QString& table) {
    QStringList found;
    for (const StoredRow& row : store.read(table, request))
        found << row.record[kod];
    return found.join(u' ');
}

testing::Matcher<std::function<void()>> failsAs(Reason reason, const std::string& text) {
    using namespace testing;
    // Field is qualified because this namespace has a template of the same name, which would be
    // found first.
    return Throws<StorageError>(
        AllOf(testing::Field(&StorageError::reason, reason), Property(&StorageError::what, HasSubstr(text))));
}

} // namespace tavelorn

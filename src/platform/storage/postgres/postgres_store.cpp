#include "platform/storage/postgres/postgres_store.h"

#include "platform/storage/postgres/catalogue.h"
#include "platform/storage/server_logins.h"
#include "platform/storage/store_support.h"

#include <limits>

namespace tavelorn::postgres {
namespace {

using Reason = StorageError::Reason;

/// How long opening waits for a connection that has just ended to give the store up.
constexpr int openingPatienceMs = 1000;

/// The owner of the store's schema, and whether this login is another that is a member of it.
constexpr const char* actsAsOwnerSql =
    "SELECT r.rolname, session_user <> r.rolname AND pg_has_role(session_user, r.oid, 'MEMBER'), "
    "session_user FROM pg_namespace n JOIN pg_roles r ON r.oid = n.nspowner "
    "WHERE n.nspname = current_schema()";

} // namespace

PostgresStore::PostgresStore(const QString& server, const QString& shown, const QString& schema)
    : server_(server), shown_(shown), schema_(schema), storeKey_(lockKeyOf(schema)) {
    connect();
}

void PostgresStore::connect() {
    connection_ = std::make_unique<Connection>(server_, shown_);
    connection_->useSchema(schema_);
    connection_->beforeEachRoundTrip([this] { sendBeginAhead(); });
    rollbackUnsent_ = false;
    std::vector<Result> answers;
    try {
        answers = connection_->execute(QString(actsAsOwnerSql) +
                                       R"(; SELECT format, commits, structure FROM "catalogue$store")");
    } catch (const StorageError&) {
        if (!connection_->lastFailureWasMissingTable())
            throw;
        throw connection_->error(Reason::Damaged, "schéma na serveru neobsahuje data tohoto programu");
    }
    if (answers.back().rows() != 1 || answers.back().integer(0, 0) != formatVersion)
        throw connection_->error(Reason::Other, "patří jiné verzi programu");
    // An administrator's own login is a member of the owner's, and works as it, so that the tables that it
    // makes are the owner's as all others are.
    const Result& owner = answers.front();
    if (owner.rows() == 1) {
        login_ = owner.text(0, 2);
        administers_ = owner.logical(0, 1) || login_ == owner.text(0, 0);
        if (owner.logical(0, 1))
            connection_->execute("SET ROLE " + quoted(owner.text(0, 0)));
    }
    try {
        connection_->execute(QString("SET lock_timeout = %1; SELECT pg_advisory_lock_shared(%2, %3); "
                                     "SET lock_timeout = 0; LISTEN %4")
                                 .arg(openingPatienceMs)
                                 .arg(storeKey_)
                                 .arg(storeLock)
                                 .arg(quoted(commitChannel())));
    } catch (const StorageError& error) {
        if (error.reason == Reason::Busy)
            throw storeInUseError(shown_);
        throw;
    }
    if (knownCommits_ >= 0) {
        noteCounters(connection_->execute(countersSql()).back());
    } else {
        knownCommits_ = answers.back().integer(0, 1);
        knownStructure_ = answers.back().integer(0, 2);
    }
}

PostgresStore::~PostgresStore() {
    // The server would free them too, but only a moment after the connection has gone.
    try {
        beginUnsent_ = false;
        connection_->dropUnsent();
        if (depth_ > 0 || inSnapshot_)
            connection_->execute("ROLLBACK");
        connection_->execute("SELECT pg_advisory_unlock_all()");
    } catch (const StorageError&) {
    }
}

// The catalogue

std::shared_ptr<StoredTable> PostgresStore::tableOf(const TableDefinition& definition,
                                                    std::int64_t generation,
                                                    const std::shared_ptr<StoredTable>& former) const {
    if (former && former->generation() == generation)
        return former;
    const SharedShape shape =
        former && former->shape()->definition() == definition ? former->shape() : shapeOf(definition);
    return std::make_shared<StoredTable>(shape, generation, lockKeyOf(schema_, definition.name));
}

std::shared_ptr<StoredTable> PostgresStore::find(const QString& table) {
    if (const auto known = tables_.constFind(table); known != tables_.cend())
        return *known;
    takeSentBegin();
    if (depth_ > 0 && !awaitingBegin() && missing_.contains(table))
        return nullptr;
    checkTransactionAlive();
    const Result result = carryingBegin([&] {
        return reconnecting([&] {
            return connection_->run(
                R"(SELECT generation, free, fields, tags FROM "catalogue$tables" WHERE name = $1::text)",
                Parameters().add(table));
        });
    });
    if (result.rows() == 0) {
        missing_.insert(table);
        return nullptr;
    }
    const std::optional<TableDefinition> definition =
        definitionFrom(table, result.logical(0, 1), result.text(0, 2), result.text(0, 3));
    if (!definition)
        throw connection_->error(Reason::Damaged, "nečitelná definice tabulky " + table);
    std::shared_ptr<StoredTable> stored = tableOf(*definition, result.integer(0, 0), nullptr);
    tables_.insert(table, stored);
    return stored;
}

std::shared_ptr<StoredTable> PostgresStore::get(const QString& table) {
    std::shared_ptr<StoredTable> stored = find(table);
    if (!stored)
        throw noTableError(table);
    return stored;
}

/// Reads the definitions that changed since the structure last known, and forgets the tables that are gone.
void PostgresStore::catchUpStructure() {
    const Result result = connection_->run(
        R"(SELECT s.structure, t.name, t.generation, t.free,
                  CASE WHEN t.generation > $1::bigint THEN t.fields END,
                  CASE WHEN t.generation > $1::bigint THEN t.tags END
           FROM "catalogue$store" s LEFT JOIN "catalogue$tables" t ON true)",
        Parameters().add(knownStructure_));
    QHash<QString, std::shared_ptr<StoredTable>> current;
    for (int row = 0; row < result.rows(); ++row) {
        if (result.isNull(row, 1))
            continue;
        const QString name = result.text(row, 1);
        const std::shared_ptr<StoredTable> former = tables_.value(name);
        if (!former)
            continue;
        if (former->generation() == result.integer(row, 2)) {
            current.insert(name, former);
        } else if (!result.isNull(row, 4)) {
            const std::optional<TableDefinition> definition =
                definitionFrom(name, result.logical(row, 3), result.text(row, 4), result.text(row, 5));
            if (definition)
                current.insert(name, tableOf(*definition, result.integer(row, 2), former));
        }
    }
    tables_ = std::move(current);
    missing_.clear();
    if (const std::int64_t structure = result.integer(0, 0); structure != knownStructure_) {
        // Rows read before may be of another shape.
        ++foreignCommits_;
        kept_.clear();
        knownStructure_ = structure;
    }
}

QString PostgresStore::countersSql() const {
    return QString(R"(SELECT s.commits, s.structure, t.name FROM "catalogue$store" s
                      LEFT JOIN "catalogue$tables" t ON t.last_commit > %1)")
        .arg(knownCommits_);
}

/// Only the tables that others wrote change their versions, so that what is cached of the others stays.
void PostgresStore::noteCounters(const Result& counters) {
    if (const std::int64_t commits = counters.integer(0, 0); commits != knownCommits_) {
        kept_.forgetComment();
        for (int row = 0; row < counters.rows(); ++row) {
            if (counters.isNull(row, 2))
                continue;
            ++foreignWrites_[counters.text(row, 2)];
            kept_.forget(counters.text(row, 2));
        }
        knownCommits_ = commits;
    }
    if (counters.integer(0, 1) != knownStructure_)
        catchUpStructure();
}

QString PostgresStore::countersStatement() {
    return R"(SELECT s.commits, s.structure, t.name FROM "catalogue$store" s
              LEFT JOIN "catalogue$tables" t ON t.last_commit > $1::bigint)";
}

void PostgresStore::catchUp() {
    if (depth_ == 0 && !inSnapshot_) {
        noteCounters(reconnecting(
            [&] { return connection_->run(countersStatement(), Parameters().add(knownCommits_)); }));
        toldOfCommits_ = false;
    }
}

/// Each commit that writes tells the other connections of the store, which hear of it without asking. A
/// connection that is lost hears nothing, but reads the counters when it connects again.
void PostgresStore::noticeCommits() {
    if (depth_ > 0 || inSnapshot_ || connection_->isBroken())
        return;
    if (connection_->heardFromOthers())
        toldOfCommits_ = true;
    if (toldOfCommits_)
        catchUp();
}

QString PostgresStore::commitChannel() const {
    return schema_ + "$commits";
}

QStringList PostgresStore::tableNames() {
    checkTransactionAlive();
    QStringList names;
    const Result result = carryingBegin([&] {
        return reconnecting(
            [&] { return connection_->run(R"(SELECT name FROM "catalogue$tables" ORDER BY name)"); });
    });
    for (int row = 0; row < result.rows(); ++row)
        names << result.text(row, 0);
    return names;
}

SharedShape PostgresStore::shape(const QString& table) {
    const std::shared_ptr<StoredTable> stored = find(table);
    return stored ? stored->shape() : nullptr;
}

void PostgresStore::restructuring(const QString& table,
                                  const std::function<void(std::int64_t generation)>& change) {
    if (awaitingBegin())
        settleBegin();
    inTransaction(*this, [&] {
        const bool free = withinGrace([&] {
            return connection_
                ->run(QString("SELECT CASE WHEN pg_try_advisory_lock(%1, 0) THEN pg_advisory_unlock(%1, 0) "
                              "ELSE false END")
                          .arg(lockKeyOf(schema_, table)))
                .logical(0, 0);
        });
        if (!free)
            throw tableInUseError(table);
        dropRetired();
        const Result counter =
            connection_->run(R"(UPDATE "catalogue$store" SET structure = structure + 1 RETURNING structure)");
        knownStructure_ = counter.integer(0, 0);
        missing_.remove(table);
        restructured_ = true;
        noteWrite(table);
        change(knownStructure_);
    });
}

void PostgresStore::retire(const StoredTable& table) {
    connection_->run(R"(INSERT INTO "catalogue$retired" VALUES ($1::text, pg_current_xact_id()))",
                     Parameters().add(table.sqlName()));
}

/// A retired table stays while a transaction that might still read it runs: one whose snapshot is older
/// than the retirement, in a client's session of this database that is not another store's (each of our
/// connections names its store, and reads only it). A clerk's login leaves the owner's tables to the owner.
void PostgresStore::dropRetired() {
    const Result gone = connection_->run(R"(
        DELETE FROM "catalogue$retired" r
        WHERE r.retired <> pg_current_xact_id() AND NOT EXISTS (
            SELECT 1 FROM pg_stat_activity a
            WHERE a.pid <> pg_backend_pid() AND a.backend_xmin IS NOT NULL
                  AND a.backend_type = 'client backend' AND a.datname = current_database()
                  AND (a.application_name = current_setting('application_name')
                       OR a.application_name NOT LIKE 'tavelorn %')
                  AND age(a.backend_xmin) >= age(r.retired::xid))
              AND coalesce(pg_has_role((SELECT relowner FROM pg_class
                                        WHERE oid = to_regclass(quote_ident(r.name))), 'USAGE'), true)
        RETURNING name)");
    QString drops;
    for (int row = 0; row < gone.rows(); ++row)
        drops += "DROP TABLE IF EXISTS " + quoted(gone.text(row, 0)) + ";";
    if (!drops.isEmpty())
        connection_->execute(drops);
}

namespace {

/// The parameters of a table's catalogue row: name, generation, free, fields and tags.
Parameters catalogueRow(const QString& name, std::int64_t generation, const TableShape& shape) {
    return Parameters()
        .add(name)
        .add(generation)
        .add(QByteArray(shape.definition().free ? "t" : "f"))
        .add(fieldsText(shape.definition()))
        .add(tagsText(shape.definition()));
}

} // namespace

void PostgresStore::create(const TableDefinition& definition) {
    const SharedShape shape = shapeOf(definition);
    const QString& name = shape->name();
    restructuring(name, [&](std::int64_t generation) {
        if (find(name))
            throw tableExistsError(name);
        const auto created = std::make_shared<StoredTable>(shape, generation, lockKeyOf(schema_, name));
        connection_->execute(created->createSql() + tableGrantsSql(schema_, name, created->sqlName()));
        connection_->run(
            R"(INSERT INTO "catalogue$tables" VALUES ($1::text, $2::bigint, $3::boolean, $4::text,
                                                                  $5::text))",
            catalogueRow(name, generation, *shape));
        tables_.insert(name, created);
        missing_.remove(name);
    });
}

void PostgresStore::alter(const TableDefinition& definition) {
    const SharedShape shape = shapeOf(definition);
    const QString& name = shape->name();
    restructuring(name, [&](std::int64_t generation) {
        const std::shared_ptr<StoredTable> present = get(name);
        const auto altered = std::make_shared<StoredTable>(shape, generation, lockKeyOf(schema_, name));
        connection_->execute(altered->createSql() + tableGrantsSql(schema_, name, altered->sqlName()));
        std::int64_t structure = 0;
        forEachRow([&](const RowRequest& request) { return present->read(*connection_, request, structure); },
                   [&](const StoredRow& row) {
                       altered->append(*connection_, convertedRow(row, *shape), row.deleted);
                   });
        retire(*present);
        connection_->run(R"(UPDATE "catalogue$tables" SET generation = $2::bigint, free = $3::boolean,
                                   fields = $4::text, tags = $5::text WHERE name = $1::text)",
                         catalogueRow(name, generation, *shape));
        tables_.insert(name, altered);
    });
}

void PostgresStore::empty(const QString& table) {
    restructuring(table, [&](std::int64_t generation) {
        const std::shared_ptr<StoredTable> present = get(table);
        const auto emptied =
            std::make_shared<StoredTable>(present->shape(), generation, lockKeyOf(schema_, table));
        connection_->execute(emptied->createSql() + tableGrantsSql(schema_, table, emptied->sqlName()));
        retire(*present);
        connection_->run(R"(UPDATE "catalogue$tables" SET generation = $2::bigint WHERE name = $1::text)",
                         Parameters().add(table).add(generation));
        tables_.insert(table, emptied);
    });
}

void PostgresStore::drop(const QString& table) {
    restructuring(table, [&](std::int64_t) {
        retire(*get(table));
        connection_->run(R"(DELETE FROM "catalogue$tables" WHERE name = $1::text)", Parameters().add(table));
        tables_.remove(table);
    });
}

/// Asked for at many steps and changed seldom, it is kept until a commit of another connection is noticed.
QString PostgresStore::comment() {
    checkTransactionAlive();
    settleBegin(); // the comment kept is not told by the tables' marks
    noticeCommits();
    if (kept_.comment())
        return *kept_.comment();
    const QString comment =
        reconnecting([&] { return connection_->run(R"(SELECT comment FROM "catalogue$store")"); }).text(0, 0);
    kept_.keepComment(comment);
    return comment;
}

void PostgresStore::setComment(const QString& comment) {
    writing([&] {
        connection_->run(R"(UPDATE "catalogue$store" SET comment = $1::text)", Parameters().add(comment));
        kept_.keepComment(comment);
        wrote_ = true;
    });
}

// Rows

/// Another connection may have altered the table since its shape was read. The answer tells, and the read is
/// then repeated on the new shape; so is one of a table that is gone.
template <class Read>
auto PostgresStore::reading(const QString& table, const Read& read) {
    return carryingBegin([&] { return readingOnce(table, read); });
}

template <class Read>
auto PostgresStore::readingOnce(const QString& table, const Read& read) {
    for (int attempt = 0;; ++attempt) {
        checkTransactionAlive();
        const std::shared_ptr<StoredTable> stored = get(table);
        const bool mayRepeat = depth_ == 0 && !inSnapshot_ && attempt < 3;
        try {
            std::int64_t structure = knownStructure_;
            auto result = reconnecting([&] { return read(*stored, structure); });
            if (structure == knownStructure_ || !mayRepeat)
                return result;
        } catch (const StorageError&) {
            // Such as that of a table that is gone, or of a tag that the shape known here lacks
            const std::int64_t known = knownStructure_;
            if (!mayRepeat || (catchUpStructure(), knownStructure_ == known))
                throw;
            continue;
        }
        catchUpStructure();
    }
}

namespace {

/// A read within a range of keys that reads on past its end, up to the next row beyond it: it costs the
/// server no more than the range does, and the answer kept then also says that the keys up to that row are
/// free. A save looks up the keys of each new line before it writes them, and those of a new document follow
/// one another, so the next one's look-up is answered from what the last one read.
std::optional<RowRequest> readingOnPast(const RowRequest& request) {
    if (request.tag.isEmpty() || request.backwards || request.after || !request.range.from ||
        !request.range.before || request.limit >= std::numeric_limits<int>::max())
        return std::nullopt;
    RowRequest wider = request;
    wider.range.before.reset();
    wider.limit = request.limit + 1;
    return wider;
}

} // namespace

std::vector<StoredRow> PostgresStore::read(const QString& table, const RowRequest& request) {
    return readRows(table, request, nullptr);
}

/// A walk's first read: the count comes in the same answer as the rows.
std::vector<StoredRow> PostgresStore::readCounted(const QString& table, const RowRequest& request,
                                                  int& rowCount) {
    checkTransactionAlive();
    if (answersKept()) {
        if (const std::optional<int> kept = kept_.rowCount(table)) {
            noteReadAhead(table);
            rowCount = *kept;
            return read(table, request);
        }
    }
    return readRows(table, request, &rowCount);
}

std::vector<StoredRow> PostgresStore::readRows(const QString& table, const RowRequest& request,
                                               int* rowCount) {
    checkTransactionAlive();
    const auto readHere = [&](const RowRequest& asked) {
        return reading(table, [&](StoredTable& stored, std::int64_t& structure) {
            return stored.read(*connection_, asked, structure, rowCount);
        });
    };
    // The answers kept are in the order of their tags, and a read in stored order is one of a whole range,
    // which no save looks up again.
    if (!keepsReads() || (request.storedOrder && !request.tag.isEmpty())) {
        std::vector<StoredRow> rows = readHere(request);
        if (rowCount && keepsReads())
            kept_.keepRowCount(table, *rowCount);
        return rows;
    }
    // The first read of a transaction whose begin goes with it is asked of the server, and its answer kept.
    if (std::optional<std::vector<StoredRow>> kept =
            answersKept() ? kept_.read(table, requestKey(request), request) : std::nullopt) {
        noteReadAhead(table);
        if (rowCount)
            *rowCount = this->rowCount(table);
        return std::move(*kept);
    }
    const std::optional<RowRequest> wider = readingOnPast(request);
    const RowRequest& asked = wider ? *wider : request;
    std::vector<StoredRow> rows = readHere(asked);
    kept_.keepRead(table, requestKey(asked), asked, requestedTag(*get(table)->shape(), asked), rows);
    if (rowCount)
        kept_.keepRowCount(table, *rowCount);
    return wider ? KeptReads::answerFrom(asked, rows, request) : rows;
}

std::optional<StoredRow> PostgresStore::fetch(const QString& table, RecordNumber number) {
    checkTransactionAlive();
    if (answersKept()) {
        if (const std::optional<StoredRow>* kept = kept_.fetch(table, number)) {
            noteReadAhead(table);
            return *kept;
        }
    }
    std::optional<StoredRow> row = reading(table, [&](StoredTable& stored, std::int64_t& structure) {
        return stored.fetch(*connection_, number, structure);
    });
    if (keepsReads())
        kept_.keepFetch(table, number, row);
    return row;
}

int PostgresStore::rowCount(const QString& table) {
    checkTransactionAlive();
    if (answersKept()) {
        if (const std::optional<int> kept = kept_.rowCount(table)) {
            noteReadAhead(table);
            return *kept;
        }
    }
    const int count = reading(table, [&](StoredTable& stored, std::int64_t& structure) {
        return stored.rowCount(*connection_, structure);
    });
    if (keepsReads())
        kept_.keepRowCount(table, count);
    return count;
}

void PostgresStore::writing(const std::function<void()>& write) {
    if (depth_ == 0)
        return inTransaction(*this, write);
    checkTransactionAlive();
    try {
        carryingBegin([&] {
            write();
            return true;
        });
    } catch (const StorageError& error) {
        if (connection_->transactionFailed() && !loss_)
            loss_ = error;
        throw;
    }
}

RecordNumber PostgresStore::append(const QString& table, const Record& record, bool deleted) {
    RecordNumber number = 0;
    writing([&] {
        checkWriteFault(table);
        const std::shared_ptr<StoredTable> stored = get(table);
        if (stored->mayAppendLater(record, deleted, keyTaken(table, *stored->shape()))) {
            // The writer knows the last number, of deleted rows too.
            number = rowCount(table) + 1;
            stored->appendLater(*connection_, record, deleted, number, refusal());
        } else {
            number = stored->append(*connection_, record, deleted);
        }
        noteAppend(table, {number, deleted, record, Key()});
    });
    return number;
}

void PostgresStore::update(const QString& table, const StoredRow& stored, const StoredRow& changed) {
    writing([&] {
        checkWriteFault(table);
        const std::shared_ptr<StoredTable> written = get(table);
        if (written->mayUpdateLater(stored, changed, keyTaken(table, *written->shape())))
            written->updateLater(*connection_, stored, changed, refusal());
        else
            written->update(*connection_, stored, changed);
        noteUpdate(table, stored, changed);
    });
}

/// What the answers kept know of a key of a unique tag: the first live row at or past it.
StoredTable::KeyTaken PostgresStore::keyTaken(const QString& table, const TableShape& shape) const {
    return [this, &table, &shape](int tag, const Key& key) -> std::optional<bool> {
        // Others may have written the key since, until the begin has told.
        if (awaitingBegin())
            return std::nullopt;
        const RowRequest request{.tag = shape.definition().tags[tag].name,
                                 .range = KeyRange::startingWith(key)};
        const std::optional<std::vector<StoredRow>> kept = kept_.read(table, requestKey(request), request);
        if (!kept)
            return std::nullopt;
        return !kept->empty() && kept->front().key == key;
    };
}

void PostgresStore::updateRows(const QString& table, const std::vector<RowUpdate>& updates) {
    // A savepoint keeps the set whole where a row of it fails after others were written.
    inTransaction(*this, [&] {
        writing([&] {
            for (std::size_t row = 0; row < updates.size(); ++row)
                checkWriteFault(table);
            get(table)->updateRows(*connection_, updates);
            for (const RowUpdate& each : updates)
                noteUpdate(table, each.stored, each.changed);
        });
    });
}

void PostgresStore::appendCopies(const QString& table, const std::vector<StoredRow>& rows) {
    if (depth_ == 0)
        throw noTransactionError();
    writing([&] {
        get(table)->appendCopies(*connection_, rows);
        noteWrite(table);
    });
}

void PostgresStore::markWritten(const QString& table) {
    noteReadAhead(table); // its row count and unique keys may come from the answers kept
    ++ownChanges_[table];
    written_.insert(table);
    wrote_ = true;
}

void PostgresStore::noteWrite(const QString& table) {
    markWritten(table);
    kept_.forget(table);
}

void PostgresStore::noteAppend(const QString& table, const StoredRow& row) {
    markWritten(table);
    kept_.noteAppend(table, row, keysOf(*get(table)->shape(), row.record));
}

void PostgresStore::noteUpdate(const QString& table, const StoredRow& stored, const StoredRow& changed) {
    markWritten(table);
    const TableShape& shape = *get(table)->shape();
    kept_.noteUpdate(table, {stored.number, changed.deleted, changed.record, Key()},
                     keysOf(shape, stored.record), keysOf(shape, changed.record),
                     stored.deleted != changed.deleted);
}

} // namespace tavelorn::postgres

#include "rules/books.h"

#include "core/messages.h"
#include "handles/skrohb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "rules/module_kinds.h"
#include "rules/posting/pending_lines.h"
#include "rules/sums/pending_sums.h"

namespace tavelorn {
namespace {

QString textOrNothing(const Record& row, Field<QString> field) {
    return row.has(field) ? row[field] : QString();
}

} // namespace

Books::Books(const RowWrite& write)
    : write_(write), sums_(std::make_unique<PendingSums>(*this)),
      lines_(std::make_unique<PendingLines>(*this)) {
    derived_.books = this;
    derived_.upd_db_denik = context().upd_db_denik;
    if (const std::optional<Unit>& own = context().unit;
        own && &own->firm() == &firm() && !own->module().isEmpty())
        units_.emplace(own->module() + own->number(), *own); // saves reading it again
}

Books::~Books() = default;

WriteContext Books::contextOfFollowUp() const {
    WriteContext followUp;
    followUp.unit = context().unit;
    followUp.logKey = logKey();
    followUp.knownUnits = context().knownUnits;
    followUp.upd_db_denik = context().upd_db_denik;
    followUp._neukladej_importovane_sn = context()._neukladej_importovane_sn;
    followUp.roucetskl = context().roucetskl;
    followUp.roucetznc = context().roucetznc;
    followUp.g_uconline = context().g_uconline;
    return followUp;
}

bool Books::posts() const {
    return !context().servisni_stav && context().g_uconline.value_or(session().g_uconline);
}

Cursor Books::open(TableStem table, const QString& tag) const {
    return firm().open(table.inSet(set()), tag);
}

const Unit& Books::unitOf(const DocumentNumber& document) {
    const QString name = upper(document.module() + document.unit());
    auto known = units_.find(name);
    if (known == units_.end()) {
        std::optional<Unit> unit = findUnit(name, document);
        known =
            units_.emplace(name, unit ? std::move(*unit) : Unit(firm(), {set(), set(), set(), set()})).first;
    }
    return known->second;
}

std::optional<Unit> Books::findUnit(const QString& name, const DocumentNumber& document) const {
    if (document.isEmpty())
        return std::nullopt;
    KnownUnits* const shared = context().knownUnits.get();
    if (!shared)
        return Unit::of(firm(), document);
    const auto [known, added] = shared->try_emplace(name + '@' + QString::number(quintptr(&firm()), 16));
    if (added)
        known->second = Unit::of(firm(), document);
    return known->second;
}

QString Books::headerTableOf(const DocumentNumber& document) {
    const Unit& unit = unitOf(document);
    return unit.module().isEmpty() ? QString() : unit.tableName(headerStem(unit.moduleRow()));
}

std::optional<Cursor> Books::header(const DocumentNumber& document) {
    const QString table = headerTableOf(document);
    if (table.isEmpty())
        return std::nullopt;
    Cursor headers = firm().open(table, "doklad");
    return headers.seek(document) ? std::optional(std::move(headers)) : std::nullopt;
}

const Record* Books::headerRow(const DocumentNumber& document) {
    // A document's unit, and so its header table, stays the same while the books are open.
    KnownHeader& known = headers_[document.text()];
    if (known.table.isEmpty()) {
        known.table = headerTableOf(document).toUpper();
        if (known.table.isEmpty())
            return nullptr;
    }
    const std::uint64_t version = firm().store().version(known.table);
    if (known.version != version || version == 0) {
        std::optional<Cursor> found = header(document);
        known.version = version;
        known.row = found ? std::optional(found->record()) : std::nullopt;
    }
    return known.row ? &*known.row : nullptr;
}

void Books::later(const QString& name, std::function<void()> work) {
    later_.try_emplace(name, std::move(work));
}

void Books::settle() {
    while (!later_.empty() || !sums_->isEmpty() || !lines_->isEmpty()) {
        for (const auto& [name, work] : std::exchange(later_, {}))
            work();
        sums_->write();
        lines_->write();
    }
}

DocumentNumber Books::logKey() const {
    if (!context().logKey.isEmpty())
        return context().logKey;
    if (!context().doklad.isEmpty())
        return context().doklad;
    const Record& row = write_.old ? *write_.old : *write_.row;
    for (Field<QString> key : {skrohb::cislozb, skrohb::cislouc, skrohb::cislopz}) {
        if (row.has(key))
            return DocumentNumber(row[key]);
    }
    return {};
}

void Books::refuse(Refused reason, const Record& row, const QString& key) const {
    const Scope lent{{"kod", textOrNothing(row, skrohb::kod)},
                     {"lokace", textOrNothing(row, skrohb::lokace)},
                     {"scislo", textOrNothing(row, skrohb::scislo)},
                     {"klic", key}};
    const Refusal refusal("ULOZ", int(reason));
    ZapError(logKey().text(), refusal.group, refusal.number, refusal.message(), &firm());
    throw refusal;
}

} // namespace tavelorn
